// The controls' record: its class glue.
#include "controlrecord.hpp"

#include <viewsregister.hpp>

// Registers the record class with the runtime through macro tables that number its field types,
// list five of its members and set its creation and meta object glue.
ViewsControlRecord::~ViewsControlRecord() = default;

KEL_FNOFT_H(ViewsControlRecord)
KEL_FNOFT_T(ViewsControlRecord)
KEL_FNOFT_ET(ViewsControlRecord)
KEL_FNOPT_H(ViewsControlRecord, KelObject, 0)
KEL_FNOPT_T(ViewsControlRecord)
KEL_FIOFT_H(ViewsControlRecord)
KEL_FIOFT_V(ViewsControlRecord, KelNum<bool>, 0)
KEL_FIOFT_V(ViewsControlRecord, KelNum<int>, 1)
KEL_FIOFT_V(ViewsControlRecord, KelNum<double>, 2)
KEL_FIOFT_V(ViewsControlRecord, KelString, 3)
KEL_FIOFT_V(ViewsControlRecord, KelPrimitiveArray<KelString>, 4)
KEL_FIOFT_T(ViewsControlRecord)
KEL_FIOFT_E(ViewsControlRecord, fFlag)
KEL_FIOFT_E(ViewsControlRecord, fCount)
KEL_FIOFT_E(ViewsControlRecord, fReal)
KEL_FIOFT_E(ViewsControlRecord, fText)
KEL_FIOFT_E(ViewsControlRecord, fNames)
KEL_FIOFT_ET(ViewsControlRecord)
KEL_FIOPT_H(ViewsControlRecord, KelObject, 5)
KEL_FIOPT_E(ViewsControlRecord, 0, 0)
KEL_FIOPT_E(ViewsControlRecord, 1, 0)
KEL_FIOPT_E(ViewsControlRecord, 2, 0)
KEL_FIOPT_E(ViewsControlRecord, 3, 0)
KEL_FIOPT_E(ViewsControlRecord, 4, 0)
KEL_FIOPT_T(ViewsControlRecord)
KEL_CTC(ViewsControlRecord, 0, VIEWS_TESTS)
KEL_CREATE(ViewsControlRecord)
KEL_GET_MO(ViewsControlRecord)
