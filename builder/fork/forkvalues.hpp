// The value kinds of the builder's stored tables, each named, so that a
// table written here says of every entry which kind it is (a short is not
// an int, nor an atom a string, for the readers of these tables).
#pragma once

#include <atom.hpp>
#include <color.hpp>
#include <enumvalue.hpp>
#include <keldata.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <initializer_list>

namespace kel::builderfork {

inline KelData atomValue(const char* text)
{
    return KelData(KelAtom(text));
}

inline KelData stringValue(const char* text)
{
    return KelData(KelString(text));
}

// A string that holds no text.
inline KelData nullString()
{
    return KelData(KelString());
}

inline KelData shortValue(short value)
{
    return KelData(value);
}

inline KelData intValue(int value)
{
    return KelData(value);
}

inline KelData longValue(long value)
{
    return KelData(value);
}

inline KelData boolValue(bool value)
{
    return KelData(value);
}

// A value of the enumeration `name`.
inline KelData enumValue(const char* name, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(name)), value));
}

// A bitmap by its name (the nil atom: no bitmap).
inline KelData bitmapValue(const char* name)
{
    const KelData atom { name ? KelAtom(name) : KelAtom() };
    return KelData(KelResourceData { atom.words().fWord0, 0 }, kelBitmapType);
}

inline KelData colorValue(unsigned long colorref)
{
    return KelData(KelColor(colorref));
}

// A sequence of texts, as atoms or as strings.
inline KelData atomSequence(std::initializer_list<const char*> texts)
{
    auto* sequence = new KelTypedSeq(kelAtomType, static_cast<long>(texts.size()), true);
    for (const char* text : texts)
        sequence->pushValue(atomValue(text));
    return KelData(sequence);
}

inline KelData stringSequence(std::initializer_list<const char*> texts)
{
    auto* sequence = new KelTypedSeq(kelStringType, static_cast<long>(texts.size()), true);
    for (const char* text : texts)
        sequence->pushValue(stringValue(text));
    return KelData(sequence);
}

// A project's "Client Connection Defaults": its initial dialog shown,
// kept on exit, placed by the shell, modeless.
inline void describeClientConnectionDefaults(KelTable& project)
{
    KelTable* dialog = project.getOrCreate(KelAtom("Client Connection Defaults"))
                           ->getOrCreate(KelAtom("Initial Dialog"))
                           ->getOrCreate(KelAtom("Dialog Properties"));
    dialog->set(KelAtom("Initially Hidden"), intValue(0));
    dialog->set(KelAtom("Quit On Exit"), intValue(0));
    dialog->set(KelAtom("Use Position"), intValue(0));
    dialog->set(KelAtom("Dialog Modality"), intValue(2));
}

} // namespace kel::builderfork
