// Bindings of C run-time operations: conversion, memory, descriptors, streams
// and the environment. None of them reaches the C library: every operation
// raises nurvo::RuntimeException built from its own upper-case name (such as
// "ATOI") and has no other effect. All members are static; the class is never
// instantiated and owns nothing.
#ifndef CRTL_H
#define CRTL_H

#include "System-decl.h"
#include "bounded-array"
#include "std"

class Crtl {
public:
    typedef TargetSystem::Address Chars;  // address of a C character string
    typedef TargetSystem::Address Files;  // address of a C stream
    typedef int Int_x_;
    typedef int Long_x_;
    typedef int64 OffT;
    typedef unsigned int SizeT;

    Crtl() = delete;

    // Each raises nurvo::RuntimeException with its name; the declared result is
    // never delivered and the arguments are not looked at.
    [[noreturn]] static int Atoi(TargetSystem::Address a);
    [[noreturn]] static void Clearerr(Files stream);
    [[noreturn]] static Int_x_ Fclose(Files stream);
    [[noreturn]] static Files Fdopen(Int_x_ handle, Chars mode);
    [[noreturn]] static Int_x_ Fflush(Files stream);
    [[noreturn]] static Int_x_ Fgetc(Files stream);
    [[noreturn]] static Chars Fgets(Chars strng, Int_x_ n, Files stream);
    [[noreturn]] static Files Fopen(Chars filename, Chars mode);
    [[noreturn]] static Int_x_ Fputc(Int_x_ c, Files stream);
    [[noreturn]] static Int_x_ Fputs(Chars strng, Files stream);
    [[noreturn]] static void Free(TargetSystem::Address ptr);
    [[noreturn]] static Files Freopen(Chars filename, Chars mode, Files stream);
    [[noreturn]] static Int_x_ Fseek(Files stream, Long_x_ offset, Int_x_ origin);
    [[noreturn]] static Long_x_ Ftell(Files stream);
    [[noreturn]] static TargetSystem::Address Getenv(nurvo::array_reference<const char> s);
    [[noreturn]] static Int_x_ Isatty(Int_x_ handle);
    [[noreturn]] static OffT Lseek(Int_x_ fd, OffT offset, Int_x_ direction);
    [[noreturn]] static TargetSystem::Address Malloc(SizeT size);
    [[noreturn]] static void Memcpy(TargetSystem::Address s1, TargetSystem::Address s2, SizeT n);
    [[noreturn]] static void Memmove(TargetSystem::Address s1, TargetSystem::Address s2, SizeT n);
    [[noreturn]] static void Mktemp(Chars template_x_);
    [[noreturn]] static Int_x_ Read(Int_x_ fd, Chars buffer, Int_x_ nbytes);
    [[noreturn]] static TargetSystem::Address Realloc(TargetSystem::Address ptr, SizeT size);
    [[noreturn]] static void Rewind(Files stream);
    [[noreturn]] static Int_x_ Setvbuf(Files stream, Chars buffer, Int_x_ mode, SizeT size);
    [[noreturn]] static void Tmpnam(Chars string);
    [[noreturn]] static Files Tmpfile();
    [[noreturn]] static Int_x_ Ungetc(Int_x_ c, Files stream);
    [[noreturn]] static Int_x_ Unlink(Chars filename);
    [[noreturn]] static Int_x_ Write(Int_x_ fd, Chars buffer, Int_x_ nbytes);
};

#endif
