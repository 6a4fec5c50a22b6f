// Customer.cpp

#include "stdkel.hpp" // this header file must be first for precompiled headers to work

#ifndef CUSTOMER_HPP
#include <Customer.hpp>
#endif

////////////////////////////////////////////////////////////////////
////////////////////////////////////////////////////////////////////
//Customer
////////////////////////////////////////////////////////////////////
////////////////////////////////////////////////////////////////////

SHOP_DATADEF KelNum<int> Customer::count;
// Only name is set up here: count is static, shared by all customers, and is defined once above.
Customer::Customer() : KelObject(),
  name()
{
  // Comes in the body, when the base and name already exist.
  CONNECT_Customer();
}

// count is not copied, since source and copy already share it.
Customer::Customer(const Customer& src) : KelObject(src),
  name(src.name)
{
  COPY_Customer(src);
}

Customer::~Customer()
{
  // Runs while name still exists; fields are destroyed after the body.
  DISCONNECT_Customer();
}

Customer& Customer::operator =(const Customer& src)
{
  // Taken ahead of the self test and held to the end of the function, so it covers the base, the
  // field and the closing macro alike.
  KEL_PROBE_LOCK(*this);
  // Self-assignment skips the copying and still returns the object.
  if (this != &src)
  {
    KelObject::operator=(src);
    name = src.name;
    EQUAL_Customer(src);
  }
  return *this;
}

// Ten per piece plus the shared count: with count at 4, total(3) gives 3 * 10 + 4 = 34. The result
// can therefore change without this customer changing.
KelNum<int> Customer::total(KelNum<int> qty) const
{
  return KelNum<int>(qty * 10 + count);
}

// Affects every customer, because count is shared: total(3) gives 30 for each of them afterwards.
void Customer::reset()
{
  count = 0;
}

////////////////////////////////////////////////////////////////////
////////////////////////////////////////////////////////////////////
//Basket
////////////////////////////////////////////////////////////////////
////////////////////////////////////////////////////////////////////

Basket::Basket() : KelObject(),
  buyer(),
  colour(),
  items()
{
  CONNECT_Basket();
}

Basket::Basket(const Basket& src) : KelObject(src),
  buyer(src.buyer),
  colour(src.colour),
  items(src.items)
{
  // Follows the initialisers, so buyer, colour and items already hold the source's values.
  COPY_Basket(src);
}

Basket::~Basket()
{
  DISCONNECT_Basket();
}

Basket& Basket::operator =(const Basket& src)
{
  // Same order as in Customer: lock, self test, base, fields, then the macro. A field added to
  // Basket needs a line here and in the copy constructor, or copies will lack it.
  KEL_PROBE_LOCK(*this);
  if (this != &src)
  {
    KelObject::operator=(src);
    buyer = src.buyer;
    colour = src.colour;
    items = src.items;
    EQUAL_Basket(src);
  }
  return *this;
}

//BEGIN KEL BIND >>>>>> Don't edit this comment // DON'T PUT CODE BELOW THIS COMMENT -- IT WILL NOT BE SAVED //////////////////////////////////////////////////
// This part Copyright (c) Tarnwick

KEL_IMPLEMENT_REF(Customer,KelObject)
KEL_IMPLEMENT_REF(Basket,KelObject)

extern void KEL_CNTKelNum_I_NTKelNum_I__prim(KelObject&,KelProbeMemberPointer&,KelParameterList&);
// Adapters are declared by hand and named again in the function tables below; each is paired there
// with the signature it calls, here a function without arguments or result.
extern void KEL_NVNV_prim(KelObject&,KelProbeMemberPointer&,KelParameterList&);



// Entries are numbered from 0 in the same order in each table, and the header lines give the
// totals: two functions and two fields for Customer, none and three for Basket. The static members
// reset and count use the SV form. A number or total out of step would pair a name with the wrong
// member.
KEL_BND()
KEL_FNOFT_H(Customer)
KEL_FNOFT_V(Customer,KelNum<int>,(KelNum<int>) const,0)
KEL_FNOFT_SV(Customer,void,(),1)
KEL_FNOFT_T(Customer)
KEL_FNOFT_E(Customer,total,KEL_CNTKelNum_I_NTKelNum_I__prim)
KEL_FNOFT_E(Customer,reset,KEL_NVNV_prim)
KEL_FNOFT_ET(Customer)
KEL_FNOPT_H(Customer,KelObject,2)
KEL_FNOPT_E(Customer,0)
KEL_FNOPT_E(Customer,1)
KEL_FNOPT_T(Customer)
KEL_FIOFT_H(Customer)
KEL_FIOFT_SV(Customer,KelNum<int>,0)
KEL_FIOFT_V(Customer,KelString,1)
KEL_FIOFT_T(Customer)
KEL_FIOFT_E(Customer,count)
KEL_FIOFT_E(Customer,name)
KEL_FIOFT_ET(Customer)
KEL_FIOPT_H(Customer,KelObject,2)
KEL_FIOPT_E(Customer,0,1)
KEL_FIOPT_E(Customer,1,0)
KEL_FIOPT_T(Customer)
KEL_FNOFT_H(Basket)
KEL_FNOFT_T(Basket)
KEL_FNOFT_ET(Basket)
KEL_FNOPT_H(Basket,KelObject,0)
KEL_FNOPT_T(Basket)
KEL_FIOFT_H(Basket)
KEL_FIOFT_V(Basket,KelNSObj<KelRef<Customer> >,0)
KEL_FIOFT_V(Basket,KelNSEnumT<KelEnumT<Colour> >,1)
KEL_FIOFT_V(Basket,KelNSPrim<KelNum<int> >,2)
KEL_FIOFT_T(Basket)
KEL_FIOFT_E(Basket,buyer)
KEL_FIOFT_E(Basket,colour)
KEL_FIOFT_E(Basket,items)
KEL_FIOFT_ET(Basket)
KEL_FIOPT_H(Basket,KelObject,3)
KEL_FIOPT_E(Basket,0,0)
KEL_FIOPT_E(Basket,1,0)
KEL_FIOPT_E(Basket,2,0)
KEL_FIOPT_T(Basket)
KEL_CTC(Customer,0,SHOP)
KEL_CREATE(Customer)
KEL_GET_MO(Customer)
KEL_CTC(Basket,1,SHOP)
KEL_CREATE(Basket)
KEL_GET_MO(Basket)

//END KEL BIND >>>>>> Don't edit this comment // DON'T PUT CODE ABOVE THIS COMMENT -- IT WILL NOT BE SAVED //////////////////////////////////////////////////
