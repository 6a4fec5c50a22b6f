// The column type codes of the database layer (KelDataSource::DBType): what
// a database field answers for its column and what the schema manager makes
// a column of. A header of its own, so that the fields name the codes
// without the data source they reach up to.
#pragma once

enum KelDBType : int {
    kelDBChar = 0,
    kelDBText = 1,
    kelDBUChar = 2,
    kelDBShort = 3,
    kelDBUShort = 4,
    kelDBInt = 5,
    kelDBUInt = 6,
    kelDBLong = 7,
    kelDBULong = 8,
    kelDBFloat = 9,
    kelDBDouble = 10,
    kelDBBool = 11,
    kelDBString = 12,
    kelDBObject = 13,
    kelDBDateTime = 14,
    kelDBDate = 15,
    kelDBTime = 16,
    kelDBCurrency = 17,
};
