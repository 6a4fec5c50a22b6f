// The smallest real program on the object library: a class of its own,
// registered with the class macros and described in the program's resource
// fork (fork.cpp writes it at build time); an object made by the class's
// name, its fields set and read by name, a listener on one field, a
// function called by name, and a query over the object's members.
#include <kelnum.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <objectglue.hpp>
#include <objectregister.hpp>
#include <string.hpp>
#include <table.hpp>

#include <cstdio>

class FirstCounter : public KelObject {
public:
    KEL_GET_SDO(FirstCounter)
    KEL_SET_EQUALTO(FirstCounter)

    long add(long amount)
    {
        fCount = fCount + amount;
        return fCount;
    }

    KelString fName;
    KelNum<long> fCount;
};

// The glue: one line per member, in the order the fork describes them.
KEL_FNOFT_H(FirstCounter)
KEL_FNOFT_V(FirstCounter, long, (long), 0)
KEL_FNOFT_T(FirstCounter)
KEL_FNOFT_E(FirstCounter, add, kelAdapter)
KEL_FNOFT_ET(FirstCounter)
KEL_FNOPT_H(FirstCounter, KelObject, 1)
KEL_FNOPT_E(FirstCounter, 0)
KEL_FNOPT_T(FirstCounter)
KEL_FIOFT_H(FirstCounter)
KEL_FIOFT_V(FirstCounter, KelString, 0)
KEL_FIOFT_V(FirstCounter, KelNum<long>, 1)
KEL_FIOFT_T(FirstCounter)
KEL_FIOFT_E(FirstCounter, fName)
KEL_FIOFT_E(FirstCounter, fCount)
KEL_FIOFT_ET(FirstCounter)
KEL_FIOPT_H(FirstCounter, KelObject, 2)
KEL_FIOPT_E(FirstCounter, 0, 0)
KEL_FIOPT_E(FirstCounter, 1, 0)
KEL_FIOPT_T(FirstCounter)
KEL_CTC(FirstCounter, 0, OBJECT_FIRST)
KEL_CREATE(FirstCounter)
KEL_GET_MO(FirstCounter)

namespace {

class Listener : public KelProbeObject {
public:
    void heard(KelProbeObject* changed)
    {
        KelData value;
        changed->getKelData(value);
        std::printf("the listener heard fCount become %ld\n", static_cast<long>(value));
    }
};

} // namespace

int main()
{
    // Made by name, as a description or a remote client names it; the
    // handle holds the one count.
    KelRef<KelObject> counter(dynamic_cast<KelObject*>(KelMetaObject::createFromName(KelAtom("FirstCounter"), nullptr)));
    if (!counter) {
        std::printf("FirstCounter could not be made\n");
        return 1;
    }
    counter->setFieldByName(KelAtom("fName"), KelData(KelString("first")));
    std::printf("made a %s named %s\n", dynamic_cast<FirstCounter*>(static_cast<KelObject*>(counter)) ? "FirstCounter" : "stranger",
                static_cast<const char*>(KelString(counter->getFieldByName(KelAtom("fName")))));

    Listener listener;
    const long count = counter->getIndexFromFieldName(KelAtom("fCount"));
    counter->addFieldProbe(count, static_cast<KelProbeCallback>(&Listener::heard), &listener, 1024);
    counter->setFieldByName(KelAtom("fCount"), KelData(2L));
    KelData amount(40L);
    KelData result;
    counter->functionInvokeByNameWithParams(KelAtom("add"), result, &amount, nullptr);
    std::printf("add(40) answered %ld\n", static_cast<long>(result));
    counter->removeFieldProbe(count, static_cast<KelProbeCallback>(&Listener::heard), &listener);

    // A query names members by their described names.
    KelTable results;
    counter->queryData(KelString("fName fCount"), results);
    std::printf("the query found %s and %ld\n", static_cast<const char*>(KelString(results.get(KelAtom("0")))),
                static_cast<long>(results.get(KelAtom("1"))));
    return 0;
}
