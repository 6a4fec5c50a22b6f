// The ODBC date, time and timestamp structures: the buffers in which a data
// source binds date and time columns. The layouts are ODBC's; where the
// driver manager's own header declares them first, its declarations stand.
#pragma once

#include <cstdint>

#ifndef __SQLTYPES_H
typedef std::int16_t SQLSMALLINT;
typedef std::uint16_t SQLUSMALLINT;
typedef std::uint32_t SQLUINTEGER;

struct tagDATE_STRUCT {
    SQLSMALLINT year;
    SQLUSMALLINT month;
    SQLUSMALLINT day;
};
typedef tagDATE_STRUCT DATE_STRUCT;

struct tagTIME_STRUCT {
    SQLUSMALLINT hour;
    SQLUSMALLINT minute;
    SQLUSMALLINT second;
};
typedef tagTIME_STRUCT TIME_STRUCT;

struct tagTIMESTAMP_STRUCT {
    SQLSMALLINT year;
    SQLUSMALLINT month;
    SQLUSMALLINT day;
    SQLUSMALLINT hour;
    SQLUSMALLINT minute;
    SQLUSMALLINT second;
    SQLUINTEGER fraction;
};
typedef tagTIMESTAMP_STRUCT TIMESTAMP_STRUCT;
#endif

static_assert(sizeof(DATE_STRUCT) == 6, "ODBC's date buffer is three 16-bit words");
static_assert(sizeof(TIME_STRUCT) == 6, "ODBC's time buffer is three 16-bit words");
static_assert(sizeof(TIMESTAMP_STRUCT) == 16, "ODBC's timestamp buffer is six 16-bit words and a 32-bit fraction");
