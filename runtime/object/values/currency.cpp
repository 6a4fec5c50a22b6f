// KelCurrency: the class library's currency with change notification.
#include <currency.hpp>

#include <objectregister.hpp>

// Wraps a COleCurrency in a KelObject so that amounts can be watched, formatted and set from
// generic data. Changes made in place alter fValue first and then go through changed(), which
// fires the probes and marks the object. The binary operators leave their operands alone and build
// a new object through resultOf, which carries the status along. Format flags and locale belong to
// the object and govern both parsing and printing.
KelCurrency::KelCurrency() = default;

KelCurrency::KelCurrency(CY value) : fValue(value)
{
}

KelCurrency::KelCurrency(const tagVARIANT& value) : fValue(value)
{
}

// Fractional units are ten-thousandths, the scale of CY: 12 and 5000 make 12.50.
KelCurrency::KelCurrency(long units, long fractionalUnits) : fValue(units, fractionalUnits)
{
}

KelCurrency::KelCurrency(const KelCurrency& other)
    : KelObject(other), fValue(other.fValue), fFormatFlags(other.fFormatFlags), fLocale(other.fLocale)
{
}

KelCurrency::~KelCurrency()
{
    disconnect(true, true);
}

KelCurrency& KelCurrency::operator=(const KelCurrency& other)
{
    // Created before the self-assignment test, so it covers the value, the base part and the
    // format settings as one change.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        fValue = other.fValue;
        KelObject::operator=(other);
        fFormatFlags = other.fFormatFlags;
        fLocale = other.fLocale;
    }
    return *this;
}

KelCurrency& KelCurrency::operator=(const tagVARIANT& value)
{
    fValue = value;
    changed();
    return *this;
}

KelCurrency& KelCurrency::operator=(CY value)
{
    fValue = value;
    changed();
    return *this;
}

void KelCurrency::setKelData(const KelData& value)
{
    // Text is read with this object's own flags and locale; every other type takes the base
    // class's path.
    if (value.getType() != kelStringType) {
        KelObject::setKelData(value);
        return;
    }
    KelString text(value);
    parseCurrency(text);
}

// The result keeps the status the operation reported: rebuilding it from its
// 64 bits alone would pass an overflowed sum off as a valid amount.
KelCurrency KelCurrency::resultOf(const COleCurrency& value)
{
    KelCurrency out(static_cast<CY>(value));
    out.fValue.SetStatus(value.GetStatus());
    return out;
}

// The result starts with the default format flags and locale, not those of the operands.
KelCurrency KelCurrency::operator+(const KelCurrency& other) const
{
    return resultOf(fValue + other.fValue);
}

KelCurrency KelCurrency::operator-(const KelCurrency& other) const
{
    return resultOf(fValue - other.fValue);
}

KelCurrency KelCurrency::operator-() const
{
    return resultOf(-fValue);
}

KelCurrency KelCurrency::operator*(long factor) const
{
    return resultOf(fValue * factor);
}

// COleCurrency reports a zero divisor through an invalid status instead of an exception, and
// resultOf passes that status on.
KelCurrency KelCurrency::operator/(long divisor) const
{
    return resultOf(fValue / divisor);
}

KelCurrency& KelCurrency::operator+=(const KelCurrency& other)
{
    // Works directly on fValue, so an overflow status stays in place without resultOf. Watchers
    // are notified in that case too.
    fValue += other.fValue;
    changed();
    return *this;
}

KelCurrency& KelCurrency::operator-=(const KelCurrency& other)
{
    fValue -= other.fValue;
    changed();
    return *this;
}

KelCurrency& KelCurrency::operator*=(long factor)
{
    fValue *= factor;
    changed();
    return *this;
}

KelCurrency& KelCurrency::operator/=(long divisor)
{
    fValue /= divisor;
    changed();
    return *this;
}

void KelCurrency::setFormat(unsigned long flags, unsigned long locale)
{
    fFormatFlags = flags;
    fLocale = locale;
    // The amount stays the same, but the text from getCurrencyString may differ, so watchers have
    // to hear of it.
    changed();
}

void KelCurrency::parseCurrency(KelString& text)
{
    // Text that cannot be parsed ends here, without notification or sync.
    if (!fValue.ParseCurrency(text, fFormatFlags, fLocale))
        return;
    changed();
    syncData();
}

void KelCurrency::setCurrency(long units, long fractionalUnits)
{
    SetCurrency(units, fractionalUnits);
    changed();
}

void KelCurrency::SetCurrency(long units, long fractionalUnits)
{
    fValue.SetCurrency(units, fractionalUnits);
    changed();
}

KelString KelCurrency::getCurrencyString() const
{
    // Uses the same flags and locale as parseCurrency, so both directions follow one notation.
    return KelString(fValue.Format(fFormatFlags, fLocale));
}

void KelCurrency::changed()
{
    // Must run after the new value is stored, since a probe may read the object as soon as it
    // fires.
    fireProbes();
    markChange();
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelCurrency)
KEL_FNOFT_V(KelCurrency, void, (KelString&), 0)
KEL_FNOFT_V(KelCurrency, void, (long, long), 1)
KEL_FNOFT_V(KelCurrency, KelString, () const, 2)
KEL_FNOFT_T(KelCurrency)
KEL_FNOFT_E(KelCurrency, parseCurrency, kelAdapter)
KEL_FNOFT_E(KelCurrency, setCurrency, kelAdapter)
KEL_FNOFT_E(KelCurrency, getCurrencyString, kelAdapter)
KEL_FNOFT_ET(KelCurrency)
KEL_FNOPT_H(KelCurrency, KelObject, 3)
KEL_FNOPT_E(KelCurrency, 0)
KEL_FNOPT_E(KelCurrency, 1)
KEL_FNOPT_E(KelCurrency, 2)
KEL_FNOPT_T(KelCurrency)
KEL_FIOFT_H(KelCurrency)
KEL_FIOFT_T(KelCurrency)
KEL_FIOFT_ET(KelCurrency)
KEL_FIOPT_H(KelCurrency, KelObject, 0)
KEL_FIOPT_T(KelCurrency)

KEL_CTC(KelCurrency, 0, KEL_OBJECT)
KEL_CREATE(KelCurrency)
KEL_GET_MO(KelCurrency)
