// Bindings of the C stream operations and a few file queries. None of them
// reaches the C library: each operation either raises nurvo::RuntimeException
// built from its own upper-case name, or forwards to the Crtl operation of the
// same name, which raises. All members are static; the class is never
// instantiated and owns nothing.
#ifndef CSTREAMS_H
#define CSTREAMS_H

#include <cstdio>

#include "Crtl.h"

class CStreams {
public:
    typedef Crtl::Files Files;
    typedef Crtl::Chars Chars;
    typedef Crtl::Int_x_ Int_x_;
    typedef Crtl::Long_x_ Long_x_;

    static constexpr Files NULL_STREAM = 0;

    // Longest path name; stays 0, nothing sets it.
    static int maxPathLen;

    // The C library's values; nothing uses them.
    static constexpr Int_x_ Eof = EOF;
    static constexpr Int_x_ Iofbf = _IOFBF;
    static constexpr Int_x_ Iolbf = _IOLBF;
    static constexpr Int_x_ Ionbf = _IONBF;
    static constexpr Int_x_ LTmpnam = L_tmpnam;
    static constexpr Int_x_ SeekCur = SEEK_CUR;
    static constexpr Int_x_ SeekEnd = SEEK_END;
    static constexpr Int_x_ SeekSet = SEEK_SET;

    CStreams() = delete;

    // Raise nurvo::RuntimeException with their own name ("STDIN", ...).
    [[noreturn]] static Files Stdin();
    [[noreturn]] static Files Stdout();
    [[noreturn]] static Files Stderr();

    // Forward to the Crtl operation of the same name with the same arguments
    // and give its result; as that raises, they never return.
    static void Clearerr(Files stream);
    static Int_x_ Fclose(Files stream);
    static Files Fdopen(Int_x_ handle, Chars mode);

    // Raise nurvo::RuntimeException with their own name ("FEOF", "FERROR").
    [[noreturn]] static Int_x_ Feof(Files stream);
    [[noreturn]] static Int_x_ Ferror(Files stream);

    // Forward to Crtl, as above.
    static Int_x_ Fflush(Files stream);
    static Int_x_ Fgetc(Files stream);
    static Chars Fgets(Chars strng, Int_x_ n, Files stream);

    // Raises nurvo::RuntimeException with its own name ("FILENO").
    [[noreturn]] static Int_x_ Fileno(Files stream);

    // Forward to Crtl, as above.
    static Files Fopen(Chars filename, Chars mode);
    static Int_x_ Fputc(Int_x_ c, Files stream);
    static Int_x_ Fputs(Chars strng, Files stream);
    static Files Freopen(Chars filename, Chars mode, Files stream);
    static Int_x_ Fseek(Files stream, Long_x_ offset, Int_x_ origin);
    static Long_x_ Ftell(Files stream);
    static Int_x_ Isatty(Int_x_ handle);
    static void Mktemp(Chars template_x_);
    static void Rewind(Files stream);
    static void Tmpnam(Chars string);
    static Files Tmpfile();
    static Int_x_ Ungetc(Int_x_ c, Files stream);
    static Int_x_ Unlink(Chars filename);

    // Raise nurvo::RuntimeException with their own name ("FILE_EXISTS",
    // "IS_REGULAR_FILE", "SET_BINARY_MODE", "SET_TEXT_MODE", "FULL_NAME").
    [[noreturn]] static Int_x_ FileExists(Chars name);
    [[noreturn]] static Int_x_ IsRegularFile(Int_x_ handle);
    [[noreturn]] static void SetBinaryMode(Int_x_ handle);
    [[noreturn]] static void SetTextMode(Int_x_ handle);
    [[noreturn]] static void FullName(Chars nam, Chars buffer);
};

#endif
