/*
 * The lower layer under CStreams, with the names of C library and POSIX calls. Every function
 * raises nurvo::RuntimeException as its only statement, with its own name in capitals as the
 * message. The parameters are unnamed, so no argument is read and no pointer followed, whatever is
 * passed in. Functions with a result type need no return statement, because control never reaches
 * their end.
 */
#include "Crtl.h"

#include <string>

int Crtl::Atoi(TargetSystem::Address /*a*/)
{
    throw nurvo::RuntimeException(std::string("ATOI"));
}

void Crtl::Clearerr(Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("CLEARERR"));
}

// Failure shows only as the exception "FCLOSE", not as an end-of-file result, and the stream is
// left as it was.
Crtl::Int_x_ Crtl::Fclose(Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FCLOSE"));
}

Crtl::Files Crtl::Fdopen(Int_x_ /*handle*/, Chars /*mode*/)
{
    throw nurvo::RuntimeException(std::string("FDOPEN"));
}

Crtl::Int_x_ Crtl::Fflush(Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FFLUSH"));
}

Crtl::Int_x_ Crtl::Fgetc(Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FGETC"));
}

// The buffer is not written, so after the exception it still holds what the caller had there.
Crtl::Chars Crtl::Fgets(Chars /*strng*/, Int_x_ /*n*/, Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FGETS"));
}

Crtl::Files Crtl::Fopen(Chars /*filename*/, Chars /*mode*/)
{
    throw nurvo::RuntimeException(std::string("FOPEN"));
}

Crtl::Int_x_ Crtl::Fputc(Int_x_ /*c*/, Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FPUTC"));
}

Crtl::Int_x_ Crtl::Fputs(Chars /*strng*/, Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FPUTS"));
}

// Raises without releasing the block, so a call made while another exception unwinds the stack, as
// from a destructor, would end the program if the new one escaped.
void Crtl::Free(TargetSystem::Address /*ptr*/)
{
    throw nurvo::RuntimeException(std::string("FREE"));
}

Crtl::Files Crtl::Freopen(Chars /*filename*/, Chars /*mode*/, Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FREOPEN"));
}

Crtl::Int_x_ Crtl::Fseek(Files /*stream*/, Long_x_ /*offset*/, Int_x_ /*origin*/)
{
    throw nurvo::RuntimeException(std::string("FSEEK"));
}

Crtl::Long_x_ Crtl::Ftell(Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FTELL"));
}

TargetSystem::Address Crtl::Getenv(nurvo::array_reference<const char> /*s*/)
{
    throw nurvo::RuntimeException(std::string("GETENV"));
}

Crtl::Int_x_ Crtl::Isatty(Int_x_ /*handle*/)
{
    throw nurvo::RuntimeException(std::string("ISATTY"));
}

Crtl::OffT Crtl::Lseek(Int_x_ /*fd*/, OffT /*offset*/, Int_x_ /*direction*/)
{
    throw nurvo::RuntimeException(std::string("LSEEK"));
}

// Never returns null to signal failure: a caller's null test after the call is not reached, and a
// size of 0 raises like any other.
TargetSystem::Address Crtl::Malloc(SizeT /*size*/)
{
    throw nurvo::RuntimeException(std::string("MALLOC"));
}

void Crtl::Memcpy(TargetSystem::Address /*s1*/, TargetSystem::Address /*s2*/, SizeT /*n*/)
{
    throw nurvo::RuntimeException(std::string("MEMCPY"));
}

void Crtl::Memmove(TargetSystem::Address /*s1*/, TargetSystem::Address /*s2*/, SizeT /*n*/)
{
    throw nurvo::RuntimeException(std::string("MEMMOVE"));
}

void Crtl::Mktemp(Chars /*template_x_*/)
{
    throw nurvo::RuntimeException(std::string("MKTEMP"));
}

Crtl::Int_x_ Crtl::Read(Int_x_ /*fd*/, Chars /*buffer*/, Int_x_ /*nbytes*/)
{
    throw nurvo::RuntimeException(std::string("READ"));
}

// Raises before touching the old block, so ptr stays valid and still belongs to the caller.
TargetSystem::Address Crtl::Realloc(TargetSystem::Address /*ptr*/, SizeT /*size*/)
{
    throw nurvo::RuntimeException(std::string("REALLOC"));
}

void Crtl::Rewind(Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("REWIND"));
}

Crtl::Int_x_ Crtl::Setvbuf(Files /*stream*/, Chars /*buffer*/, Int_x_ /*mode*/, SizeT /*size*/)
{
    throw nurvo::RuntimeException(std::string("SETVBUF"));
}

void Crtl::Tmpnam(Chars /*string*/)
{
    throw nurvo::RuntimeException(std::string("TMPNAM"));
}

Crtl::Files Crtl::Tmpfile()
{
    throw nurvo::RuntimeException(std::string("TMPFILE"));
}

Crtl::Int_x_ Crtl::Ungetc(Int_x_ /*c*/, Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("UNGETC"));
}

Crtl::Int_x_ Crtl::Unlink(Chars /*filename*/)
{
    throw nurvo::RuntimeException(std::string("UNLINK"));
}

// Returns no byte count, so a loop that retries after a partial write ends at its first call with
// "WRITE".
Crtl::Int_x_ Crtl::Write(Int_x_ /*fd*/, Chars /*buffer*/, Int_x_ /*nbytes*/)
{
    throw nurvo::RuntimeException(std::string("WRITE"));
}
