// Shop.cpp
// Copyright (c) Tarnwick
// This file is regenerated when necessary.
// Do not put user code in here!


#include "stdkel.hpp" // this header file must be first for precompiled headers to work
#ifndef CUSTOMER_HPP
#include <Customer.hpp>
#endif

void KEL_FORCE_LINKAGE_SHOP_0()
{
  // This function forces the following classes to be linked into your program.
  // It is never executed, but is necessary so the linker will know to link in
  // the appropriate object code.
#ifdef _DEBUG
  extern KEL_CORE_API void kel_Please_Link_To_Debug_Tarnwick_Library();
  kel_Please_Link_To_Debug_Tarnwick_Library();
#else
  extern KEL_CORE_API void kel_Please_Link_To_Release_Tarnwick_Library();
  kel_Please_Link_To_Release_Tarnwick_Library();
#endif

  new Basket;
  new Customer;
}

void (*__KEL_FORCE_LINKAGE_SHOP_0)() = KEL_FORCE_LINKAGE_SHOP_0;
void KEL_CNTKelNum_I_NTKelNum_I__prim(KelObject& object,KelProbeMemberPointer& funcOffset,KelParameterList& parameterList)
{
  KelNum<int> (KelProbeObject::*func)(KelNum<int>) const;
  *(KelProbeMemberPointer*)&func = funcOffset;
  KelNum<int> param0 = (KelNum<int>)*parameterList.elementAt(0);
  parameterList.setReturnValue(KelData((KelNum<int>)(object.*func)(param0)), 0);
}
void KEL_NVNV_prim(KelObject& object,KelProbeMemberPointer& funcOffset,KelParameterList& parameterList)
{
  void (KelProbeObject::*func)();
  *(KelProbeMemberPointer*)&func = funcOffset;
  (object.*func)();
}
// Enumeration Meta Object Stuff

// Meta information for enumeration 'Colour'
KEL_BND()
KEL_ETC(Colour,SHOP, kelMetaEnumeration)
KEL_CREATE_T(Colour, KelEnumT<Colour>)
KEL_GET_MO_T(Colour, KelEnumT<Colour>,SHOP)
KEL_GET_TEMPLATE_ATTRIBUTE(KelEnumT<Colour>, getValueTag, getName, kelInvalidEnumValue,SHOP)
KEL_GET_TEMPLATE_ATTRIBUTE(KelEnumT<Colour>, getValuePrettyTag, getPrettyName, kelInvalidEnumValue,SHOP)

