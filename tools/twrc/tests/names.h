// Names the scripts of the golden tests use; twrc reads only the numbers.
#pragma once

#define ID_TABLE 7
#define ID_FLAGS (17)
#define IDS_TAB 1
#define IDS_LATIN 2
#define IDS_LAST 33
