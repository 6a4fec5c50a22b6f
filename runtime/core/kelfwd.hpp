// Forward declarations of the core library's classes, so that headers can name
// them without including each other.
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
