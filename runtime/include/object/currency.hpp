// KelCurrency: a money amount as an object. The value is the class library's
// currency (exact ten-thousandths with a status); the object adds its text
// settings, change notification and functions reachable by name, so that an
// amount can be edited in views and carried to and from controls.
#pragma once

#include <object.hpp>
#include <string.hpp>

#include <platform/afx_currency.hpp>

class KelCurrency : public KelObject {
public:
    // Zero, valid.
    KelCurrency();
    KelCurrency(CY value);
    KelCurrency(const tagVARIANT& value);
    // Whole units and ten-thousandths.
    KelCurrency(long units, long fractionalUnits);
    // The value, the flags and the locale.
    KelCurrency(const KelCurrency& other);
    ~KelCurrency() override;

    // Everything; the probes fire once, after it all.
    KelCurrency& operator=(const KelCurrency& other);
    KelCurrency& operator=(const tagVARIANT& value);
    KelCurrency& operator=(CY value);

    KEL_GET_SDO(KelCurrency)
    KEL_SET_EQUALTO(KelCurrency)

    // A text is read as an amount (an automation currency value reaches a
    // new object as its text); any other value as KelObject takes it.
    void setKelData(const KelData& value) override;

    // A result carries the default text settings; it is invalid when the
    // operation overflowed or met an invalid operand.
    KelCurrency operator+(const KelCurrency& other) const;
    KelCurrency operator-(const KelCurrency& other) const;
    KelCurrency operator-() const;
    KelCurrency operator*(long factor) const;
    KelCurrency operator/(long divisor) const;
    KelCurrency& operator+=(const KelCurrency& other);
    KelCurrency& operator-=(const KelCurrency& other);
    KelCurrency& operator*=(long factor);
    KelCurrency& operator/=(long divisor);

    void setFormat(unsigned long flags, unsigned long locale);

    // Text that cannot be read changes nothing and announces nothing.
    void parseCurrency(KelString& text);
    // The registered setter: announces the change twice, once from the
    // virtual setter and once of its own.
    void setCurrency(long units, long fractionalUnits);
    virtual void SetCurrency(long units, long fractionalUnits);
    KelString getCurrencyString() const;

    const COleCurrency& getValue() const { return fValue; }

    void changed();

private:
    static KelCurrency resultOf(const COleCurrency& value);

    COleCurrency fValue;
    unsigned long fFormatFlags { 0 };
    unsigned long fLocale { LOCALE_USER_DEFAULT };
};
