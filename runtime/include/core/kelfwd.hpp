// Forward declarations of the core library's classes, and the list of its
// number classes, so that headers can name them without including each other.
#pragma once

struct _KelAtomRecord;
class KelAtom;
class KelAtomString;
class KelAtomTableIterator;
class KelBinary;
class KelClient;
class KelColor;
class KelConcurrencyInfo;
class KelData;
class KelDataObject;
class KelDynLinkLibrary;
class KelEnumeration;
class KelFilePath;
class KelIterator;
class KelIteratorIterator;
class KelMetaObject;
class KelNSListBase;
class KelPoint;
class KelProbeListController;
class KelProbeObject;
class KelRTMetaObject;
class KelRect;
class KelSeq;
class KelSignal;
class KelString;
class KelTable;
class KelTypedSeq;

template <class T>
class KelNum;
template <class T>
class KelRef;

// The eleven number classes of the core.
#define KEL_CORE_NUMBER_CLASSES(X)                                                                \
    X(KelNum<bool>)                                                                               \
    X(KelNum<char>)                                                                               \
    X(KelNum<unsigned char>)                                                                      \
    X(KelNum<short>)                                                                              \
    X(KelNum<unsigned short>)                                                                     \
    X(KelNum<int>)                                                                                \
    X(KelNum<unsigned int>)                                                                       \
    X(KelNum<long>)                                                                               \
    X(KelNum<unsigned long>)                                                                      \
    X(KelNum<float>)                                                                              \
    X(KelNum<double>)
