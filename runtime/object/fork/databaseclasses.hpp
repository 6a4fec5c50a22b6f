// The descriptions of the database classes in the library's fork: the data
// source with its two views, the data manager, records, the typed fields,
// the schema information records, the schema manager, and the binds of
// classes to legacy tables with the record navigator.
#pragma once

#include "forkwriter.hpp"

#include <vector>

inline void kelAddDatabaseClasses(std::vector<KelForkClass>& classes)
{
    classes.push_back({ "KelDataSource",
                        "KelObject",
                        { { "fName", "KelString" },
                          { "fUserName", "KelString" },
                          { "fPassword", "KelString" },
                          { "fSavePassword", "KelNum<bool>" } },
                        {},
                        { { "MFC Data Source View", 0, nullptr, "KelEmbeddedView" },
                          { "MFC Logon", 3, nullptr, "KelEmbeddedView" } } });
    classes.push_back({ "KelDBSchema", "KelObject", {}, {} });
    classes.push_back({ "KelDBDataMgr", "KelObject", {}, {} });
    classes.push_back({ "KelDBRecord",
                        "KelObject",
                        { { "fFieldList", "KelDBField", false, false, true, {}, true },
                          { "fLocalFieldList", "KelDBField", false, false, true, {}, true },
                          { "fParent", "KelDBRecord", false, false, false, {}, true } },
                        {} });
    classes.push_back({ "KelDBField", "KelObject", {}, {} });
    for (const char* typed : { "KelDBUCharField", "KelDBCharField", "KelDBShortField", "KelDBUShortField",
                               "KelDBIntField", "KelDBUIntField", "KelDBLongField", "KelDBULongField",
                               "KelDBFloatField", "KelDBDoubleField", "KelDBBooleanField", "KelDBStringField",
                               "KelDBObjectField", "KelDBBitmapField", "KelDBDateTimeField", "KelDBCurrencyField",
                               "KelDBAtomField", "KelDBEnumField" })
        classes.push_back({ typed, "KelDBField", {}, {} });
    classes.push_back({ "KelDBSchemaInfo", "KelObject", { { "fClasses", "KelArray<KelDBClassInfo>" } }, {} });
    classes.push_back({ "KelDBClassInfo",
                        "KelObject",
                        { { "fName", "KelAtomString" },
                          { "fId", "KelNum<long>" },
                          { "fParentClass", "KelNum<long>" },
                          { "fFields", "KelArray<KelDBFieldInfo>" } },
                        {} });
    classes.push_back({ "KelDBFieldInfo",
                        "KelObject",
                        { { "fName", "KelAtomString" },
                          { "fId", "KelNum<long>" },
                          { "fType", "KelAtomString" },
                          { "fIsArray", "KelNum<bool>" },
                          { "fIsRef", "KelNum<bool>" },
                          { "fClassId", "KelNum<long>" },
                          { "fIsUnique", "KelNum<bool>" } },
                        {} });
    classes.push_back({ "KelDBSchemaMgr", "KelObject", {}, {} });
    classes.push_back({ "KelDBBind", "KelObject", {}, {} });
    classes.push_back({ "KelDBNavigator",
                        "KelDBBind",
                        { { "fEnablePost", "KelNum<bool>" },
                          { "fEnableCancel", "KelNum<bool>" },
                          { "fEnableRefresh", "KelNum<bool>" },
                          { "fEnableFirst", "KelNum<bool>" },
                          { "fEnablePrior", "KelNum<bool>" },
                          { "fEnableNext", "KelNum<bool>" },
                          { "fEnableLast", "KelNum<bool>" },
                          { "fEnableInsert", "KelNum<bool>" },
                          { "fEnableDelete", "KelNum<bool>" },
                          { "fEnableEdit", "KelNum<bool>" } },
                        { { "navFirst", { "void" }, {} },
                          { "navPrior", { "void" }, {} },
                          { "navNext", { "void" }, {} },
                          { "navLast", { "void" }, {} },
                          { "navInsert", { "void" }, {} },
                          { "navDelete", { "void" }, {} },
                          { "navEdit", { "void" }, {} },
                          { "navPost", { "void" }, {} },
                          { "navCancel", { "void" }, {} },
                          { "navRefresh", { "void" }, {} },
                          { "setMember", { "void" }, { { "KelObject", 1, "member" } } } },
                        { { "MFC Button Bar", 0, nullptr, "KelEmbeddedView" } } });
}
