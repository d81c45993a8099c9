/*
 * Gives callers a C-style stream interface that does no input or output itself. Its functions come
 * in two kinds: some raise nurvo::RuntimeException at once with their own name in capitals, and
 * the rest pass their arguments unchanged to the Crtl function of the same name. Since the Crtl
 * functions raise in the same way, a forwarded call also ends in an exception. No message is used
 * by both layers, so the text tells where a call stopped.
 */
#include "CStreams.h"

#include <string>

// Constant-initialised, so it already reads 0 while other static objects are being constructed; no
// function here changes it.
int CStreams::maxPathLen = 0;

// Raises before any stream value exists, so an expression such as Fflush(Stdin()) stops with
// "STDIN" and never reaches Fflush.
CStreams::Files CStreams::Stdin()
{
    throw nurvo::RuntimeException(std::string("STDIN"));
}

CStreams::Files CStreams::Stdout()
{
    throw nurvo::RuntimeException(std::string("STDOUT"));
}

CStreams::Files CStreams::Stderr()
{
    throw nurvo::RuntimeException(std::string("STDERR"));
}

void CStreams::Clearerr(Files stream)
{
    Crtl::Clearerr(stream);
}

CStreams::Int_x_ CStreams::Fclose(Files stream)
{
    return Crtl::Fclose(stream);
}

CStreams::Files CStreams::Fdopen(Int_x_ handle, Chars mode)
{
    return Crtl::Fdopen(handle, mode);
}

// Raises here without going through Crtl, so a loop that tests for end of file leaves by exception
// on its first test.
CStreams::Int_x_ CStreams::Feof(Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FEOF"));
}

CStreams::Int_x_ CStreams::Ferror(Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FERROR"));
}

CStreams::Int_x_ CStreams::Fflush(Files stream)
{
    return Crtl::Fflush(stream);
}

CStreams::Int_x_ CStreams::Fgetc(Files stream)
{
    return Crtl::Fgetc(stream);
}

CStreams::Chars CStreams::Fgets(Chars strng, Int_x_ n, Files stream)
{
    return Crtl::Fgets(strng, n, stream);
}

CStreams::Int_x_ CStreams::Fileno(Files /*stream*/)
{
    throw nurvo::RuntimeException(std::string("FILENO"));
}

// The exception from Crtl::Fopen passes through uncaught: the caller gets "FOPEN" and no null
// stream to test for.
CStreams::Files CStreams::Fopen(Chars filename, Chars mode)
{
    return Crtl::Fopen(filename, mode);
}

CStreams::Int_x_ CStreams::Fputc(Int_x_ c, Files stream)
{
    return Crtl::Fputc(c, stream);
}

CStreams::Int_x_ CStreams::Fputs(Chars strng, Files stream)
{
    return Crtl::Fputs(strng, stream);
}

CStreams::Files CStreams::Freopen(Chars filename, Chars mode, Files stream)
{
    return Crtl::Freopen(filename, mode, stream);
}

CStreams::Int_x_ CStreams::Fseek(Files stream, Long_x_ offset, Int_x_ origin)
{
    return Crtl::Fseek(stream, offset, origin);
}

CStreams::Long_x_ CStreams::Ftell(Files stream)
{
    return Crtl::Ftell(stream);
}

CStreams::Int_x_ CStreams::Isatty(Int_x_ handle)
{
    return Crtl::Isatty(handle);
}

void CStreams::Mktemp(Chars template_x_)
{
    Crtl::Mktemp(template_x_);
}

void CStreams::Rewind(Files stream)
{
    Crtl::Rewind(stream);
}

void CStreams::Tmpnam(Chars string)
{
    Crtl::Tmpnam(string);
}

CStreams::Files CStreams::Tmpfile()
{
    return Crtl::Tmpfile();
}

CStreams::Int_x_ CStreams::Ungetc(Int_x_ c, Files stream)
{
    return Crtl::Ungetc(c, stream);
}

CStreams::Int_x_ CStreams::Unlink(Chars filename)
{
    return Crtl::Unlink(filename);
}

CStreams::Int_x_ CStreams::FileExists(Chars /*name*/)
{
    throw nurvo::RuntimeException(std::string("FILE_EXISTS"));
}

CStreams::Int_x_ CStreams::IsRegularFile(Int_x_ /*handle*/)
{
    throw nurvo::RuntimeException(std::string("IS_REGULAR_FILE"));
}

void CStreams::SetBinaryMode(Int_x_ /*handle*/)
{
    throw nurvo::RuntimeException(std::string("SET_BINARY_MODE"));
}

void CStreams::SetTextMode(Int_x_ /*handle*/)
{
    throw nurvo::RuntimeException(std::string("SET_TEXT_MODE"));
}

void CStreams::FullName(Chars /*nam*/, Chars /*buffer*/)
{
    throw nurvo::RuntimeException(std::string("FULL_NAME"));
}
