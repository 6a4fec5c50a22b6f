// Editable object forms of values. KelColorObject holds a colour as three
// published components, so that views can be connected to each, and opens
// the colour dialog through the views library's hook. KelTableObject carries
// a property table for a property list view and offers the hooks through
// which a subclass answers property edits.
#pragma once

#include <color.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <propobj.hpp>
#include <seq.hpp>

class KelDialog;
class KelDialogArg;
class KelTable;

class KelColorObject : public KelObject {
public:
    // Black.
    KelColorObject();
    KelColorObject(const KelColor& color);
    KelColorObject(const KelColorObject& other);
    ~KelColorObject() override;
    KelColorObject& operator=(const KelColorObject& other);
    // The three components; the probes fire once.
    KelColorObject& operator=(const KelColor& color);

    KEL_GET_SDO(KelColorObject)
    KEL_SET_EQUALTO(KelColorObject)

    void setColor(const KelColor& color, bool fire);
    KelColor getColor();
    unsigned long getRGB() const;

    using KelObject::createDialog;
    KelDialog* createDialog(KelDialogArg& arg) override;

    // Replaced by the views library; the default makes no dialog.
    static KelDialog* (*fNativeEditFunc)(KelObject*, KelDialogArg&);
    // The custom colours the colour dialog keeps between uses.
    static KelTypedSeq fCustomColorList;

    KelNum<int> red;
    KelNum<int> green;
    KelNum<int> blue;
};

class KelTableObject : public KelObject {
public:
    KelTableObject();
    // The value; the copy starts without a table.
    KelTableObject(const KelTableObject& other);
    ~KelTableObject() override;
    // The value; the table stays as it was.
    KelTableObject& operator=(const KelTableObject& other);

    KEL_GET_SDO(KelTableObject)
    KEL_SET_EQUALTO(KelTableObject)

    virtual KelTable* getTable();
    virtual void setTable(KelTable* table);
    // True for a table object that deletes its tables itself; a view shown
    // one of them then leaves it to the table object.
    virtual bool keepsItsTables() const { return false; }
    virtual bool propertyChanged(const KelAtom& name, KelData& value);
    virtual bool propertyChanged(KelTypedSeq& sequence, KelData& element, const KelAtom& name, KelData& value);
    virtual KelRef<KelPropertyObject> getBitmapPropertyObject();
    virtual KelRef<KelPropertyObject> getResourceSeqPropertyObject();
    virtual KelRef<KelPropertyObject> getIconPropertyObject();
    virtual KelRef<KelPropertyObject> getCursorPropertyObject();
    virtual KelRef<KelPropertyObject> getFontPropertyObject();

protected:
    // Subclasses' own; this library does not read it.
    unsigned long fValue { 0 };

private:
    KelTable* fTable { nullptr };
};
