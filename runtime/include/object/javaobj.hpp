// The object-library side of controls that live in a Java client: objects
// that describe themselves by a pretty name and a property table and that
// can make a surrogate window to hold the control's place in a native view.
// KelJColorControl and KelJColorWell are two such controls.
#pragma once

#include <kelnum.hpp>
#include <object.hpp>
#include <string.hpp>

class CRect;
class CWnd;
class KelJavaControllerView;
class KelTable;

class KelJavaObject : public KelObject {
public:
    KelJavaObject() = default;
    KelJavaObject(const KelJavaObject& other) : KelObject(other) { }
    ~KelJavaObject() override;
    KelJavaObject& operator=(const KelJavaObject& other);

    KEL_GET_SDO(KelJavaObject)
    KEL_SET_EQUALTO(KelJavaObject)

    // The base fills and reads nothing.
    virtual void getProperties(KelTable& table, bool storage);
    virtual void setProperties(KelTable& table, KelTable& oldTable, bool storage);
    virtual KelString getPrettyName();
    // A window object not yet created; the caller owns it.
    virtual CWnd* createSurrogateCwnd();
    // Creates the window as a visible child of the parent at the rectangle.
    virtual int createSurrogateWindow(KelJavaControllerView* view, CWnd& parent, CRect& rect, CWnd* window);
};

class KelJColorControl : public KelJavaObject {
public:
    KelJColorControl() = default;
    KelJColorControl(const KelJColorControl& other);
    ~KelJColorControl() override;
    KelJColorControl& operator=(const KelJColorControl& other);

    KEL_GET_SDO(KelJColorControl)
    KEL_SET_EQUALTO(KelJColorControl)

    KelNum<int> red;
    KelNum<int> green;
    KelNum<int> blue;
};

class KelJColorWell : public KelJavaObject {
public:
    KelJColorWell() = default;
    KelJColorWell(const KelJColorWell& other) : KelJavaObject(other) { }
    ~KelJColorWell() override;
    KelJColorWell& operator=(const KelJColorWell& other);

    KEL_GET_SDO(KelJColorWell)
    KEL_SET_EQUALTO(KelJColorWell)

    // Exists to be driven by name from a Java colour well; does nothing here.
    void setColor(int red, int green, int blue);
};
