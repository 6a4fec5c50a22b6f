// Shop.hpp : include file for DLL project defines,
// define SHOP_DLL when using your project as a DLL
// define SHOP_DLL and SHOP_COMPILE when compiling the source of your project as a DLL

#ifndef SHOP_HPP
#define SHOP_HPP

#if defined _AFXDLL && defined SHOP_DLL
  #ifdef SHOP_COMPILE
    #define SHOP_API         AFX_API_EXPORT
    #define SHOP_CLASS       AFX_CLASS_EXPORT
    #define SHOP_DATA        AFX_DATA_EXPORT
    #define SHOP_STATIC_DATA AFX_DATA_EXPORT
    #define SHOP_DATADEF
    #define SHOP_EXTERN
  #else
    #define SHOP_API         AFX_API_IMPORT
    #define SHOP_CLASS       AFX_CLASS_IMPORT
    #define SHOP_DATA        AFX_DATA_IMPORT
    #define SHOP_STATIC_DATA AFX_DATA_IMPORT
    #define SHOP_DATADEF
    #define SHOP_EXTERN      extern
  #endif
#else
  #define SHOP_API
  #define SHOP_CLASS
  #define SHOP_DATA
  #define SHOP_STATIC_DATA
  #define SHOP_DATADEF
  #define SHOP_EXTERN
#endif

#ifdef SHOP_NO_CLASS_EXPORT
  #undef SHOP_CLASS
  #define SHOP_CLASS
#else
  #undef SHOP_STATIC_DATA
  #define SHOP_STATIC_DATA
#endif

#endif //SHOP_HPP
