// The functions tests' described classes (module "VIEWS_TESTS", described
// in the tests' fork): an owner whose functions log each call in order,
// with companions and argument classes, and two argument classes, one
// naming its own editor and offering a popup menu, one plain.
#pragma once

#include <dialog.hpp>
#include <object.hpp>
#include <atomstring.hpp>
#include <viewsglue.hpp>

#include <string>
#include <vector>

class ViewsFunctionArg : public KelObject {
public:
    ViewsFunctionArg() = default;
    ViewsFunctionArg(const ViewsFunctionArg& other) : KelObject(other), editorName(other.editorName) { }
    ~ViewsFunctionArg() override;
    ViewsFunctionArg& operator=(const ViewsFunctionArg& other);

    KelAtomString editorName;

    KEL_GET_SDO(ViewsFunctionArg)
    KEL_SET_EQUALTO(ViewsFunctionArg)
};

class ViewsFunctionPlainArg : public KelObject {
public:
    ViewsFunctionPlainArg() = default;
    ViewsFunctionPlainArg(const ViewsFunctionPlainArg& other) : KelObject(other) { }
    ~ViewsFunctionPlainArg() override;
    ViewsFunctionPlainArg& operator=(const ViewsFunctionPlainArg& other)
    {
        KelObject::operator=(other);
        return *this;
    }

    KEL_GET_SDO(ViewsFunctionPlainArg)
    KEL_SET_EQUALTO(ViewsFunctionPlainArg)
};

class ViewsFunctionOwner : public KelObject {
public:
    ViewsFunctionOwner() = default;
    ViewsFunctionOwner(const ViewsFunctionOwner& other) : KelObject(other) { }
    ~ViewsFunctionOwner() override;
    ViewsFunctionOwner& operator=(const ViewsFunctionOwner& other)
    {
        KelObject::operator=(other);
        return *this;
    }

    // Described as taking "void": the long shows what the press passed.
    void fire(long code);
    bool mayFire();
    void accept(ViewsFunctionArg& arg);
    bool mayAccept(ViewsFunctionArg& arg);
    void doneAccept(ViewsFunctionArg& arg);
    bool checkAccept(ViewsFunctionArg& arg, KelDialog& dialog);
    // Its argument is fHeld ("Field Name").
    void editHeld(ViewsFunctionArg& arg);
    // "Editor Name" "Named Editor".
    void named(ViewsFunctionPlainArg& arg);
    void bare(ViewsFunctionPlainArg& arg);
    // "Field Name" names a field the class lacks.
    void editMissing(ViewsFunctionArg& arg);

    ViewsFunctionArg fHeld;

    static std::vector<std::string>& log();
    static bool sAllow;

    KEL_GET_SDO(ViewsFunctionOwner)
    KEL_SET_EQUALTO(ViewsFunctionOwner)

private:
    void record(const std::string& line, KelObject* argument);
};
