// legkozelebb: asks for a number of points and their coordinates, then names
// the point nearest to the origin by its 1-based number, the earliest point
// winning ties. The dialogue is Hungarian without accented letters.
//
// Errors stop the run at the first bad or missing value: the prompts written
// so far stay on standard output, one line goes to standard error, and the
// exit status is 1. At a terminal, a bad value is reported and asked for
// again instead, so that one typo does not cost all that was typed. Each
// value is judged as its bytes arrive, so no read is made after the one
// that brought a bad byte, and no value, however long, takes more than a
// fixed amount of memory.
//
// The file reads from the top, each thing before its first use:
//   - what the user reads: every text the program writes;
//   - the system calls it makes, declared (they are defined last);
//   - what the dialogue asks of a vector kernel, declared (the kernels
//     follow main);
//   - the pieces of the dialogue: the output buffer, the prompts, the
//     standard streams, the screen, the reader of standard input;
//   - the memory of the points, and reading numbers: the count and the
//     coordinates;
//   - the dialogue and the search: Beolvas, Minker, and main;
//   - the vector kernels that read bulk input: what they share, then the
//     x86-64 ones (SSE4.2, AVX2, AVX-512) and the AArch64 one (NEON);
//   - the system calls, in their POSIX and Windows spellings.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// What the user reads: every text the program writes. The tests, the fuzz
// target's model and the documents spell them again, on purpose.
// ---------------------------------------------------------------------------

// The dialogue. A point's prompt is kPointPrompt, the point's number, then
// kFirstCoordinate or kSecondCoordinate; the result line is kResult, the
// nearest point's number, kResultEnd and a line break.
constexpr char kCountPrompt[] = "Hany pont lesz?";
constexpr char kPointPrompt[] = "Kerem a(z)";
constexpr char kFirstCoordinate[] = ". pont elso koordinatajat";
constexpr char kSecondCoordinate[] = ". pont masodik koordinatajat";
constexpr char kResult[] = "A(z) ";
constexpr char kResultEnd[] = ".pont van legkozelebb az origohoz";

// The error lines.
constexpr char kWriteError[] = "Hiba: a kimenet irasa nem sikerult.";
constexpr char kReadError[] = "Hiba: a bemenet olvasasa nem sikerult.";
constexpr char kNoMemory[] = "Hiba: nincs eleg memoria.";
constexpr char kNotWhole[] = "Hiba: a pontok szama nem egesz szam.";
constexpr char kTooFew[] = "Hiba: legalabb egy pont kell.";
constexpr char kTooMany[] =
    "Hiba: a pontok szama tul nagy (legfeljebb 2147483647).";
constexpr char kUtf16[] =
    "Hiba: a bemenet UTF-16 kodolasu; mentse UTF-8 vagy ANSI kodolassal.";
// A missing value: kEnded or kEndedAtCtrlZ, then kTheCount or a
// coordinate's name, then a full stop.
constexpr char kEnded[] = "Hiba: a bemenet veget ert, hianyzik ";
constexpr char kEndedAtCtrlZ[] = "Hiba: Ctrl-Z zarta a bemenetet, hianyzik ";
constexpr char kTheCount[] = "a pontok szama";
// A coordinate's name: kNameBefore, the point's number, kNameMiddle,
// kFirstOrdinal or kSecondOrdinal, kNameEnd ("a(z) 2. pont elso koordinataja").
constexpr char kNameBefore[] = "a(z) ";
constexpr char kNameMiddle[] = ". pont ";
constexpr char kFirstOrdinal[] = "elso";
constexpr char kSecondOrdinal[] = "masodik";
constexpr char kNameEnd[] = " koordinataja";
// A bad coordinate: kBad, its name, then one of these. A comma after a
// number is either a decimal comma or a separator, and kComma names both
// mends.
constexpr char kBad[] = "Hiba: ";
constexpr char kNotNumber[] = " nem szam.";
constexpr char kComma[] = ": vesszo helyett pontot vagy szokozt.";
constexpr char kTooLarge[] = " tul nagy.";
// A call with arguments: kArguments, the first argument, kArgumentsEnd.
constexpr char kArguments[] = "Hiba: nem fogad argumentumot (\"";
constexpr char kArgumentsEnd[] = "\"); fajlbol: legkozelebb < pontok.txt";
// An option with more after it: kBeside, the option, kBesideMiddle, the
// argument after it, kBesideEnd.
constexpr char kBeside[] = "Hiba: a ";
constexpr char kBesideMiddle[] = " mellett nem fogad mas argumentumot (\"";
constexpr char kBesideEnd[] = "\").";
// Points left in a file after the count's last: kGoesOn, the count,
// kGoesOnMiddle, the count, kGoesOnEnd.
constexpr char kGoesOn[] = "Figyelem: a bemenet a(z) ";
constexpr char kGoesOnMiddle[] = ". pont utan is folytatodik; a pontok szama ";
constexpr char kGoesOnEnd[] = ".";
// The mark of a text cut short to fit: an argument in an error line, typed
// text drawn again.
constexpr char kCut[] = "...";
// Windows, in a console window of the program's own.
[[maybe_unused]] constexpr char kHoldWindow[] =
    "A kilepeshez nyomja meg az Enter billentyut.";

// The only arguments taken: alone, each writes its text and reads nothing.
constexpr char kHelpOption[] = "--help";
constexpr char kVersionOption[] = "--version";
// The version, which the build gives from the project's.
#if !defined(LEGKOZELEBB_VERSION)
#define LEGKOZELEBB_VERSION "(verzioszam nelkul)"
#endif
constexpr const char* kVersion = "legkozelebb " LEGKOZELEBB_VERSION;
// The usage, a line each, at most 80 columns.
constexpr const char* kHelp[] = {
    "Hasznalat: legkozelebb [--help | --version]",
    "",
    "Megkerdezi, hany pont lesz, majd sorban minden pont ket koordinatajat, es",
    "megnevezi az origohoz legkozelebbi pontot a sorszamaval (1-tol szamolva);",
    "egyenlo tavolsagnal a korabbit. Az ertekek tizedes szamok, a tizedesjel",
    "pont: 3, -0.25, 1.5e3.",
    "",
    "A terminalon:               legkozelebb",
    "  Minden ertek utan nyomjon Entert; a hibas erteket ujra kerdezi.",
#if defined(_WIN32)
    "  A bemenet vege: Ctrl-Z, majd Enter.",
#else
    "  A bemenet vege: Ctrl-D egy sor elejen.",
#endif
    "Fajlbol vagy csovezetekbol: legkozelebb < pontok.txt",
    "                            parancs | legkozelebb",
    "  Az ertekeket szokoz vagy sortores valassza el; az elso hibas ertek",
    "  befejezi a futast.",
    "",
    "Kilepesi kod: 0, ha kiirta az eredmenyt; 1 hibas vagy hianyzo bemenet,",
    "olvasasi, irasi vagy memoriahiba eseten; 2, ha mas argumentumot kapott.",
    "",
    "  --help     ezt a sugot irja ki",
    "  --version  a program verziojat irja ki",
    "",
#if defined(_WIN32)
    "Reszletesen: a README.txt a program mappajaban.",
#else
    "Reszletesen: man legkozelebb (a .tar.gz kicsomagolt mappajaban:",
    "man -l share/man/man1/legkozelebb.1.gz).",
#endif
};

// The longest text of a prompt, and of a point's two prompts: a point
// number has at most 10 digits.
constexpr std::size_t kMostDigits = 10;
constexpr std::size_t kLongestPrompt = std::max(
    sizeof kCountPrompt - 1,
    sizeof kPointPrompt - 1 + kMostDigits +
        std::max(sizeof kFirstCoordinate, sizeof kSecondCoordinate) - 1);
constexpr std::size_t kPointPromptsMost =
    2 * (sizeof kPointPrompt - 1 + kMostDigits) + sizeof kFirstCoordinate - 1 +
    sizeof kSecondCoordinate - 1;

// The exit statuses: a bad call has its own, so that a script can tell it
// from bad input.
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kWrongCall = 2;

// ---------------------------------------------------------------------------
// The system: the only calls that differ between POSIX and Windows, defined
// at the end of the file. A test that runs the program in its own process,
// with input of its choosing, defines LEGKOZELEBB_SYSTEM_SUPPLIED and
// supplies them itself (tests/fuzz).
// ---------------------------------------------------------------------------

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;
// Standard input and output as bytes, with no translation of line breaks.
void SetBinary();
const char* LineBreak();
bool IsTerminal(int stream);
// Whether two streams are one file or one pipe.
bool SameFile(int stream, int other);
bool IsRegularFile(int stream);
// One read of standard input: -1 with errno set when it failed.
std::ptrdiff_t ReadOnce(char* buffer, std::size_t size);
// One write to standard output or standard error: the bytes it took, or -1
// with errno set when it failed.
std::ptrdiff_t WriteOnce(int stream, const char* bytes, std::size_t size);
// Closes standard output at the end of a run: false where the system says
// that what was written did not all arrive (a file on NFS may say so only
// then).
bool CloseOutput();
// The bytes of a regular file after the read position; -1 for other input.
std::int64_t FileBytesLeft();
// Whether the key that ends typed input also ends the typed line.
bool EndOfInputEndsLine();
// Whether a terminal has typed input waiting, to be read without waiting.
bool TypedAhead();
// Whether memory that is mapped and not yet touched costs nothing, so that
// room can be reserved for more points than may come.
bool ReservesAddressSpace();
// Memory straight from the system, of a whole number of the pages that
// one page fault fills at once, not touched; nullptr where refused.
void* MapMemory(std::size_t bytes);
void UnmapMemory(void* memory, std::size_t bytes);
// Where the program has a console window of its own, waits for Enter.
void HoldOwnWindow();
// A read of standard input that the program is stopped and continued in
// (POSIX's SIGCONT) returns with EINTR, so that the screen can be drawn
// again; so does a write that waits, which is then taken up again.
void InterruptReadsOnContinue();
// Whether the terminal's job control stopped the program since this was
// last asked (the stop key, Ctrl-Z, or a read or write in the background):
// the shell then took the terminal and wrote on the screen. Asking clears
// it.
bool ConsumeTerminalStop();
// Whether the program is in the terminal's foreground, where it may draw
// on the screen; true where input is no terminal or there is no job
// control.
bool InForeground();

// ---------------------------------------------------------------------------
// The kernels: what the dialogue and the search ask of a vector kernel,
// declared here and defined after main. A kernel reads bulk input, whole
// points at a time, writes their prompts, and passes over the points that
// the search need not weigh; each gives exactly what the portable reader
// and the search give, and where it cannot, declines, and the portable
// path goes on. A reader who skips the kernels' sections misses nothing of
// what the program writes; the code that leads there stands with them:
// Bulk::Take and TakePoints, which Beolvas's points pass through, and
// ChooseKernel, which Minker asks.
// ---------------------------------------------------------------------------

class Input;
class OutputBuffer;
class PromptPair;
template <class T>
struct PointMemory;
using Coordinates = std::vector<float, PointMemory<float>>;

// A vector kernel. readPoints reads whole points at p, before end, into x
// and y, at most `most`, and returns how many, with the position after the
// last in `stop`. writePrompts writes the prompts of `count` points at
// `at`, from prompts->Point() on, renumbering `prompts` for the next,
// and returns their size. farther returns how many of `count` points, from
// the first on, lie farther from the origin than a squared distance `min`:
// x^2 + y^2 > min, each computed as Minker computes it.
struct Kernel {
  const char* name;     // cppcheck-suppress unusedStructMember
  std::uint32_t needs;  // the processor features, as Needs() makes them
  std::size_t (*readPoints)(const char* p, const char* end, float* x, float* y,
                            std::size_t most, const char** stop);
  std::size_t (*writePrompts)(PromptPair* prompts, char* at, std::size_t count);
  std::size_t (*farther)(const float* x, const float* y, std::size_t count,
                         double min);
};

// The kernel to read with, chosen once: the portable reader, the last of
// the table, where the processor runs no other.
const Kernel& ChooseKernel();

// Bulk input read by the kernel, a batch at a time, where it takes it:
// never where a person types it, as the screen follows each value.
class Bulk {
 public:
  Bulk(const Kernel& kernel, bool typed)
      : kernel_(kernel), wait_(typed ? kNever : 0) {}
  // Reads whole points at the read position into the sequences, at most
  // `most`, and writes their prompts as the dialogue does; returns how
  // many, 0 where the kernel declines (or waits after it declined), and
  // the dialogue reads the point value by value, so that every error and
  // every read stays as it is.
  std::size_t Take(Input& in, OutputBuffer& out, std::int32_t point,
                   Coordinates& a, Coordinates& b, std::size_t most);

 private:
  static constexpr std::size_t kNever = SIZE_MAX;  // more points than come
  const Kernel& kernel_;
  std::size_t wait_;
  std::size_t patience_ = 1;
};

// ---------------------------------------------------------------------------
// The pieces of the dialogue: bytes and their kinds, the error lines, the
// output buffer, the prompts, the standard streams, the screen, and the
// reader of standard input.
// ---------------------------------------------------------------------------

constexpr unsigned kRadix = 10;
// Half of a 64-bit word, in bits: where a product's high half starts.
constexpr unsigned kHalfWord = 32;
// The place of eight digits: a number followed by eight more digits is
// that many times larger, plus their value.
constexpr std::uint32_t kEightDigits = 100'000'000;
// The huge page of x86-64 and ARM64 Linux: one page fault fills it.
constexpr std::size_t kHugePage = std::size_t{2} << 20U;
// The powers of ten that doubles hold exactly.
constexpr std::array<double, 23> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// A value's sign as a factor: no branch on a sign, which comes at random.
constexpr std::array<double, 2> kSigns = {1.0, -1.0};

// The value of a digit; kRadix or more for any other byte.
unsigned Digit(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

bool IsDigit(char c) { return Digit(c) < kRadix; }

// ' ' and "\t\n\v\f\r", which stand together in ASCII.
bool IsSpace(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// The program's own errors, each with its error line, apart from any
// exception of the library's: a value that was given but cannot be taken,
// which a person at a terminal is asked for again, and input or output
// that cannot go on, which ends the run.
struct ErrorLine {
  std::string line;
};
struct BadValue : ErrorLine {};
struct RunEnds : ErrorLine {};

[[noreturn]] void Fail(const std::string& message) { throw RunEnds{{message}}; }

[[noreturn]] void Bad(const std::string& message) { throw BadValue{{message}}; }

// Writes bytes to a standard stream; false when they could not all be
// written. A write that a stop and continue interrupted (the continue
// signal, which the program takes, cuts a waiting write short) goes on
// where it stopped: a stop costs no output on either stream.
bool WriteAll(int stream, const char* bytes, std::size_t size) {
  while (size > 0) {
    const std::ptrdiff_t written = WriteOnce(stream, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Writes a line on standard error, in one write so that it cannot be split
// (the system's text mode, on Windows, ends it with CR LF); the screen
// flushes the prompts before it. Nothing is allocated: the error may be
// that memory ran out. Where standard error cannot be written, nothing can
// tell of it.
void WriteErrorLine(const char* message) {
  constexpr std::size_t kLongest = 256;  // the longest is under 200
  std::array<char, kLongest> line{};
  const std::size_t size = std::min(std::strlen(message), line.size() - 1);
  std::memcpy(line.data(), message, size);
  line[size] = '\n';
  static_cast<void>(WriteAll(kStandardError, line.data(), size + 1));
}

int ReportError(const char* message) {
  WriteErrorLine(message);
  return kFailure;
}

// Memory from malloc, given back with free: where memory is short, a new
// that cannot throw throws and catches inside, which may itself fail.
struct Free {
  void operator()(char* memory) const { std::free(memory); }
};

// Standard output with a buffer big enough that a file of a million points
// costs a few hundred writes; the library's own holds a few kilobytes.
class OutputBuffer : public std::streambuf {
 public:
  // Made before anything can report an error, so it does not throw: a
  // buffer that could not be had is told by Ready. Not even inside: where
  // memory is this short, the library may have no room for an exception,
  // and its non-throwing new throws and catches one.
  OutputBuffer() : buffer_(static_cast<char*>(std::malloc(kBufferSize))) {
    Reset();
  }
  bool Ready() const { return buffer_ != nullptr; }

  // Space for `size` bytes at once, where the next bytes go, flushed first
  // if need be; Advance then takes them. For a writer that makes its text
  // in place.
  char* Reserve(std::size_t size) {
    if (static_cast<std::size_t>(epptr() - pptr()) < size) sync();
    return pptr();
  }
  void Advance(std::size_t size) { pbump(static_cast<int>(size)); }
  // How many bytes were written so far, flushed or not.
  std::uint64_t Written() const {
    return flushed_ + static_cast<std::uint64_t>(pptr() - pbase());
  }

  // Copies the first `size` bytes of a text of N in, with no virtual call
  // while the buffer has room: on a large file the prompts are much of the
  // work. The whole array is copied, a few moves where `size` bytes would
  // cost a call; the bytes past `size` lie where later output goes.
  template <std::size_t N>
  void Put(const std::array<char, N>& text, std::size_t size) {
    if (N <= static_cast<std::size_t>(epptr() - pptr())) {
      std::memcpy(pptr(), text.data(), N);
      pbump(static_cast<int>(size));
    } else {
      sputn(text.data(), static_cast<std::streamsize>(size));
    }
  }

 protected:
  // A full buffer is flushed and takes the byte. Without a buffer (it
  // could not be had) each byte goes straight on: main then writes only
  // its error line, to standard error, but nothing written is lost.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()))
      return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    const char byte = traits_type::to_char_type(c);
    if (!Ready()) {
      ++flushed_;
      failed_ = failed_ || !WriteAll(kStandardOutput, &byte, 1);
      return failed_ ? traits_type::eof() : c;
    }
    if (sync() != 0) return traits_type::eof();
    *pptr() = byte;
    pbump(1);
    return c;
  }

  // Once a write has failed, every later flush fails too: output that was
  // lost must not pass for written because a later piece got through.
  int sync() override {
    const std::streamsize pending = pptr() - pbase();
    flushed_ += static_cast<std::uint64_t>(pending);
    failed_ = failed_ || !WriteAll(kStandardOutput, pbase(),
                                   static_cast<std::size_t>(pending));
    Reset();
    return failed_ ? -1 : 0;
  }

 private:
  void Reset() {
    if (Ready()) setp(buffer_.get(), buffer_.get() + kBufferSize);
  }

  static constexpr std::size_t kBufferSize = std::size_t{256} * 1024;
  // Left uninitialized: a page is touched only when output reaches it.
  std::unique_ptr<char[], Free> buffer_;
  bool failed_ = false;
  std::uint64_t flushed_ = 0;  // the bytes handed on so far
};

// The text of one prompt, put together once and written with one copy. A
// prompt with a point number is renumbered in place for the next point.
class Prompt {
 public:
  static constexpr std::size_t kSize = kLongestPrompt;
  template <std::size_t N>
  explicit Prompt(const char (&text)[N]) {
    static_assert(N - 1 <= kSize, "a prompt outgrows kLongestPrompt");
    Append(text, N - 1);
  }
  template <std::size_t B, std::size_t A>
  Prompt(const char (&before)[B], std::int32_t point, const char (&after)[A]) {
    static_assert(B - 1 + kMostDigits + A - 1 <= kSize,
                  "a prompt outgrows kLongestPrompt");
    Append(before, B - 1);
    numberBegin_ = size_;
    size_ =
        std::to_chars(text_.data() + size_, text_.data() + text_.size(), point)
            .ptr -
        text_.data();
    numberEnd_ = size_;
    Append(after, A - 1);
  }
  const char* Text() const { return text_.data(); }
  std::size_t Size() const { return size_; }
  void WriteTo(OutputBuffer& out) const { out.Put(text_, size_); }
  // Where the point number ends in the text.
  std::size_t NumberEnd() const { return numberEnd_; }
  // Renumbers the prompt for any point.
  void SetPoint(std::int32_t point) {
    std::array<char, kMostDigits> digits{};
    const std::size_t size = static_cast<std::size_t>(
        std::to_chars(digits.data(), digits.data() + digits.size(), point).ptr -
        digits.data());
    std::memmove(text_.data() + numberBegin_ + size, text_.data() + numberEnd_,
                 size_ - numberEnd_);
    std::memcpy(text_.data() + numberBegin_, digits.data(), size);
    size_ = size_ - (numberEnd_ - numberBegin_) + size;
    numberEnd_ = numberBegin_ + size;
  }
  // Counts the point number up by one, as on paper: nines become zeros
  // until a digit can grow, and a number of nines gains a leading 1.
  void NextPoint() {
    for (std::size_t digit = numberEnd_; digit != numberBegin_;) {
      char& c = text_[--digit];
      if (c != '9') {
        ++c;
        return;
      }
      c = '0';
    }
    char* const number = text_.data() + numberBegin_;
    std::memmove(number + 1, number, size_ - numberBegin_);
    *number = '1';
    ++numberEnd_;
    ++size_;
  }

 private:
  void Append(const char* text, std::size_t size) {
    std::memcpy(text_.data() + size_, text, size);
    size_ += size;
  }

  std::array<char, kSize> text_{};
  std::size_t size_ = 0;
  std::size_t numberBegin_ = 0;
  std::size_t numberEnd_ = 0;
};

// Both prompts of a point as one text, for input that comes in bulk, where
// they are most of the output. The vector kernels write them ten points at
// a time from the text held in registers, adding 1 to both numbers' last
// digits there (Units) and then 1 to their tens (Tens); the text itself is
// renumbered after each such run, and for every point outside one.
class PromptPair {
 public:
  // Each text on its own cache lines, as a vector register loads it.
  static constexpr std::size_t kLine = 64;
  // The most bytes a kernel copies for each point, whole vectors of up to
  // a cache line that hold a point's prompts: the space that one copy needs.
  static constexpr std::size_t kCopy =
      (kPointPromptsMost + kLine - 1) / kLine * kLine;

  explicit PromptPair(std::int32_t point) { Set(point); }
  std::int32_t Point() const { return point_; }
  const char* Text() const { return text_.data(); }
  std::size_t Size() const { return size_; }
  const char* Units() const { return units_.data(); }
  const char* Tens() const { return tens_.data(); }
  // Whether the point's number ends in 0, so that ten points can follow
  // it with no change but their last digits.
  bool AtTen() const { return Number() >= kRadix && Number() % kRadix == 0; }
  // How many runs of ten points fit before the tens digit carries.
  std::size_t TensBeforeCarry() const {
    return kRadix - Number() / kRadix % kRadix;
  }
  // Renumbers the prompts for any point.
  void Set(std::int32_t point) {
    const Prompt first(kPointPrompt, point, kFirstCoordinate);
    const Prompt second(kPointPrompt, point, kSecondCoordinate);
    std::memcpy(text_.data(), first.Text(), first.Size());
    std::memcpy(text_.data() + first.Size(), second.Text(), second.Size());
    size_ = first.Size() + second.Size();
    const std::size_t firstLast = first.NumberEnd() - 1;
    const std::size_t secondLast = first.Size() + second.NumberEnd() - 1;
    units_ = {};
    tens_ = {};
    units_[firstLast] = units_[secondLast] = 1;
    tens_[firstLast - 1] = tens_[secondLast - 1] = 1;
    point_ = point;
  }

 private:
  // The point's number, which is positive.
  unsigned Number() const { return static_cast<unsigned>(point_); }

  alignas(kLine) std::array<char, kCopy> text_{};
  alignas(kLine) std::array<char, kCopy> units_{};
  alignas(kLine) std::array<char, kCopy> tens_{};
  std::size_t size_ = 0;
  std::int32_t point_ = 0;
};

// The standard streams: which are a terminal (input typed by a person,
// output and error lines shown on the screen), whether output and error
// lines go to one file or pipe, one log of both, and whether input is a
// regular file, which can be read to its end without waiting.
struct Streams {
  bool inputTerminal;
  bool outputTerminal;
  bool errorTerminal;
  bool oneLog;
  bool inputFile;
  // Standard input and output are the terminal: a person types at the
  // screen, which shows the prompts.
  bool screen;
};

Streams StandardStreams() {
  const bool input = IsTerminal(kStandardInput);
  const bool output = IsTerminal(kStandardOutput);
  const bool error = IsTerminal(kStandardError);
  return {input,
          output,
          error,
          !output && !error && SameFile(kStandardOutput, kStandardError),
          IsRegularFile(kStandardInput),
          input && output};
}

// Whether a prompt is asked for the first time, or asked again after a
// typo or an empty Enter.
enum class Asked { kFirst, kAgain };
// Whether a read takes what was typed after the prompts, which the
// terminal showed where the cursor then stood, or lines typed ahead of
// them, shown before the prompts.
enum class Reading { kAfterPrompt, kTypedAhead };

// Bytes of typed input waiting in the chunk in hand, from the read
// position, and whether more may come after them in the next piece.
struct Pending {
  const char* first;
  const char* last;
  bool more;
};

// What a person sees at the terminal, kept in one place, and the one
// writer of what the program shows there beside its texts: the screen's
// last line, what was typed on it, and the prompt being answered; the
// prompts, the answers typed ahead, the error and warning lines, the
// result line, and every line break and redraw that keeps the screen in
// step with what is read, each rule of the README's "At a terminal" in
// one function. The reader, which holds it, tells it what was typed and
// what is waiting.
class Screen {
 public:
  // What the screen's last line ends with. Where standard output is not
  // the screen, no prompt shows there: kPrompt then says only that no line
  // was typed since the last prompt.
  enum class Line {
    kEnded,   // a line break: Enter typed, or one that the program wrote
    kPrompt,  // a prompt, and what was typed after it, with no Enter yet
    kTyped,   // text typed with no Enter after it, handed over by Ctrl-D
  };

  Screen(OutputBuffer& out, const Streams& streams)
      : out_(out),
        atScreen_(streams.screen),
        lineOn_(streams.outputTerminal  ? On::kOutput
                : streams.errorTerminal ? On::kErrors
                                        : On::kNowhere),
        errorsOnScreen_(streams.errorTerminal),
        oneLog_(streams.oneLog) {}

  // Standard output, where the prompts are copied in and flushed.
  OutputBuffer& Output() { return out_; }

  // At the screen (standard input and output a terminal), an answer typed
  // before its prompt was shown by the terminal before the prompt: it is
  // shown again after it, so that each prompt stands with its answer.
  bool ShowsTypedAhead() const { return atScreen_; }

  // Writes the prompt of the value to be read next, which stays the one
  // asked for until the next prompt: at the screen it is kept as it was
  // written, for the dialogue renumbers its prompts. A prompt asked again
  // (after a typo or an empty Enter) is written only where standard output
  // is the screen: a file or a pipe of output holds each prompt once. After
  // text typed with no Enter, a prompt on the screen starts a line of its
  // own.
  void WritePrompt(const Prompt& prompt, Asked asked) {
    if (atScreen_) asking_ = prompt;
    if (asked == Asked::kAgain && lineOn_ != On::kOutput) return;
    if (lineOn_ == On::kOutput && lastLine_ == Line::kTyped) WriteLineBreak();
    prompt.WriteTo(out_);
    WrotePrompt();
  }
  // Prompts that a kernel wrote, many at a time, for input that nobody
  // types (never at the screen): the last stands on the line.
  void WrotePrompts() { WrotePrompt(); }
  // Where it shows answers typed ahead, what was typed before the prompt
  // just written: its first value after the prompt, as it was typed, and
  // the line ended. A value that runs to the end of a piece that Ctrl-D
  // handed over is still open: digits typed next join it, on the screen as
  // in the value, so its line stays open.
  [[gnu::noinline]] void ShowAnswer(const Pending& ahead) {
    const char* last = ahead.first;
    while (last != ahead.last && !IsSpace(*last)) ++last;
    out_.sputn(ahead.first, last - ahead.first);
    if (last != ahead.last || !ahead.more) {
      WriteLineBreak();
      return;
    }
    Keep(ahead.first, last);
    lastLine_ = Line::kTyped;
  }

  // What one read of the terminal brought: a typed line, ended by Enter,
  // or a piece that Ctrl-D handed over with no Enter. What stands typed on
  // the screen's line is what follows its last line break, or all of it
  // added to what stood there.
  void Typed(const char* chunk, std::size_t size) {
    const char* lineStart = chunk + size;
    while (lineStart != chunk && lineStart[-1] != '\n') --lineStart;
    if (lineStart != chunk || lastLine_ != Line::kTyped) typedSize_ = 0;
    lastLine_ = lineStart != chunk + size ? Line::kTyped : Line::kEnded;
    Keep(lineStart, chunk + size);
  }
  // The end of input typed where that key also ends the line (Ctrl-Z,
  // Enter at a Windows console); Ctrl-D leaves the cursor where it was.
  void EndTyped() {
    lastLine_ = Line::kEnded;
    typedSize_ = 0;
  }

  // Enter on a line that held no value left the cursor at the start of an
  // empty line, the prompt out of sight: at the screen it is asked again.
  const Prompt* AskedAgain() const {
    return lastLine_ == Line::kEnded && asking_ ? &*asking_ : nullptr;
  }

  // An error line, or the warning that the input goes on, each on a line
  // of its own (StartErrorLine), after what standard output holds.
  // A failed write of standard output shows at its next flush, or in the
  // run's end: an error line itself must not fail.
  void WriteError(const char* line) {
    StartErrorLine(Kind::kError);
    static_cast<void>(out_.pubsync());
    WriteErrorLine(line);
  }
  void WriteWarning(const char* line) {
    StartErrorLine(Kind::kWarning);
    static_cast<void>(out_.pubsync());
    WriteErrorLine(line);
  }

  // The result line, which starts a line of its own: where only standard
  // error is the screen, a line typed with no Enter is ended there first,
  // so that the shell's prompt starts a line. Then standard output is
  // flushed and closed, as GNU's close_stdout does: what the close reports
  // lost is a write that failed.
  void WriteResult(std::int32_t point) {
    if (lastLine_ == Line::kTyped) {
      if (lineOn_ == On::kOutput)
        WriteLineBreak();
      else if (lineOn_ == On::kErrors)
        WriteOnErrors("\n", 1);
    }
    lastLine_ = Line::kEnded;
    std::array<char, sizeof kResult - 1 + kMostDigits + sizeof kResultEnd - 1>
        text{};
    char* end = std::copy_n(kResult, sizeof kResult - 1, text.data());
    end = std::to_chars(end, text.data() + text.size(), point).ptr;
    end = std::copy_n(kResultEnd, sizeof kResultEnd - 1, end);
    out_.sputn(text.data(), end - text.data());
    PutLineBreak();
    if (out_.pubsync() != 0 || !CloseOutput()) Fail(kWriteError);
  }

  // The program was stopped and continued while it waited, or continued
  // with no stop. Nothing is drawn while the program is not in the
  // terminal's foreground (after `bg`): it is drawn at the continue that
  // brings it back. After a stop by the terminal's job control (the stop
  // key, a read in the background) the shell has written on the screen,
  // and at `fg` the cursor stands at the start of a line of its own.
  // After any other continue the program cannot tell whether it was
  // stopped (SIGSTOP from elsewhere, which the shell reports too) or not
  // (kill -CONT), nor what the terminal holds typed since the last Enter
  // or Ctrl-D, which it hands over with the next: so the screen is drawn
  // on a new line, and nothing on the screen is written over or cleared.
  // There the screen is shown again, as line editors do: at the screen the
  // prompt being answered and what was typed after it; where only standard
  // error is the screen, the text typed with no Enter, which joins what is
  // typed next. Typed text longer than is kept shows its kept start and
  // "...", never as a shorter value.
  void Continued(bool terminalStop, bool foreground) {
    drawnOver_ = drawnOver_ || terminalStop;
    if (!foreground) return;
    const bool lineStart = drawnOver_;
    drawnOver_ = false;
    const bool prompted = asking_ && lastLine_ != Line::kEnded;
    const bool typedOnErrors =
        lineOn_ == On::kErrors && lastLine_ == Line::kTyped;
    if (!prompted && !typedOnErrors) return;
    const std::size_t kept = std::min(typedSize_, typed_.size());
    const bool whole = typedSize_ == kept;
    if (atScreen_) {
      if (lineStart)
        out_.sputc('\r');
      else
        PutLineBreak();
      asking_->WriteTo(out_);
      out_.sputn(typed_.data(), static_cast<std::streamsize>(kept));
      if (!whole) out_.sputn(kCut, sizeof kCut - 1);
    } else {
      // In one write, as every line on standard error.
      std::array<char, 1 + kTypedKept + sizeof kCut> line{};
      line[0] = lineStart ? '\r' : '\n';
      std::memcpy(line.data() + 1, typed_.data(), kept);
      std::size_t size = 1 + kept;
      if (!whole) {
        std::memcpy(line.data() + size, kCut, sizeof kCut - 1);
        size += sizeof kCut - 1;
      }
      WriteOnErrors(line.data(), size);
    }
  }

 private:
  // Where the screen's last line shows: standard output where that is a
  // terminal, else standard error where that is (only typed text stands
  // there), else nowhere.
  enum class On { kOutput, kErrors, kNowhere };

  void WrotePrompt() {
    if (lineOn_ == On::kOutput || lastLine_ != Line::kTyped) {
      lastLine_ = Line::kPrompt;
      typedSize_ = 0;
    }
  }

  // An error or a warning line starts a line. Where a prompt, or text
  // typed with no Enter, stands on the screen's last line, that line is
  // ended first: on standard output where that is the screen, else on
  // standard error where that is; and in one log, on standard error after
  // an unfinished line of output. A warning comes before the result line
  // and keeps standard output as it is: its line break goes on standard
  // error. A line break meant for the screen never goes into a file or a
  // pipe of output alone.
  enum class Kind { kError, kWarning };
  void StartErrorLine(Kind kind) {
    const bool open = lineOn_ == On::kOutput ? lastLine_ != Line::kEnded
                                             : lastLine_ == Line::kTyped;
    if (lineOn_ == On::kOutput && kind == Kind::kError) {
      if (open) WriteLineBreak();
    } else if ((errorsOnScreen_ && open) || LogLineOpen()) {
      // What was written before stays before; a write error of it shows
      // at the end, as an error line must not fail.
      static_cast<void>(out_.pubsync());
      static_cast<void>(WriteAll(kStandardError, "\n", 1));
    }
    lastLine_ = Line::kEnded;
    typedSize_ = 0;
    // In one log, the error line that follows ends the log's line.
    logLineStart_ = out_.Written();
  }
  // In one log, whether its last line is open: standard output wrote there
  // since the last error line (only prompts, which end no line, until the
  // result line, which ends the run).
  bool LogLineOpen() const {
    return oneLog_ && out_.Written() != logLineStart_;
  }

  // Keeps what stands typed on the screen's line, for the screen to be
  // drawn again with it; its size counts on where it does not fit.
  void Keep(const char* first, const char* last) {
    const auto size = static_cast<std::size_t>(last - first);
    if (typedSize_ < typed_.size())
      std::memcpy(typed_.data() + typedSize_, first,
                  std::min(size, typed_.size() - typedSize_));
    typedSize_ += size;
  }
  // A line break on standard output, the screen's line ended there.
  void WriteLineBreak() {
    PutLineBreak();
    lastLine_ = Line::kEnded;
    typedSize_ = 0;
  }
  void PutLineBreak() {
    const char* const lineBreak = LineBreak();
    out_.sputn(lineBreak, static_cast<std::streamsize>(std::strlen(lineBreak)));
  }
  // Bytes on standard error, after what standard output holds: in one
  // write, where the stream is the screen. Where it cannot be written,
  // nothing can tell of it.
  void WriteOnErrors(const char* bytes, std::size_t size) {
    if (out_.pubsync() != 0) Fail(kWriteError);
    static_cast<void>(WriteAll(kStandardError, bytes, size));
  }

  // A line a terminal hands over in one piece: Linux's canonical mode
  // takes 4,095 bytes a line.
  static constexpr std::size_t kTypedKept = 4096;
  OutputBuffer& out_;
  bool atScreen_;
  On lineOn_;
  bool errorsOnScreen_;  // standard error is a terminal
  // Standard output and error lines go to one file or pipe, one log; its
  // line starts after that many bytes of output.
  bool oneLog_;
  std::uint64_t logLineStart_ = 0;
  Line lastLine_ = Line::kEnded;
  std::optional<Prompt> asking_;  // at the screen
  std::array<char, kTypedKept> typed_{};
  std::size_t typedSize_ = 0;
  // Others wrote on the screen since it was drawn: the program was stopped
  // by the terminal's job control, and the shell took the terminal.
  bool drawnOver_ = false;
};

// Standard input, read a chunk at a time into one buffer, where the values
// are parsed in place. A read returns what is waiting and waits only when
// nothing is, so the prompts are flushed before every read: a person, or a
// program answering over a pipe, sees each prompt before it must answer,
// and a file costs one flush for a chunk of thousands of points. At a
// terminal it tells the screen what was typed.
class Input {
 public:
  static constexpr int kEnd = -1;
  // The bytes after a chunk that are always there to load: the widest
  // vector load, from any place up to the chunk's end.
  static constexpr std::size_t kPadding = 64;

  // Made by main before anything can report an error, so it does not
  // throw: a buffer that could not be had is told by Ready.
  Input(OutputBuffer& prompts, const Streams& streams)
      : prompts_(prompts),
        buffer_(static_cast<char*>(std::malloc(kChunk + kPadding))),
        streams_(streams),
        screen_(prompts, streams) {
    if (Ready()) std::memset(buffer_.get(), 0, kPadding);
    next_ = end_ = buffer_.get();
  }
  bool Ready() const { return buffer_ != nullptr; }

  // The reader of a run, kept with standard input: main makes it, and
  // Beolvas finds it there. KeepWith is false where there was no memory
  // for that.
  static Input& Of(std::istream& stream) {
    return *static_cast<Input*>(stream.pword(Slot()));
  }
  bool KeepWith(std::istream& stream) {
    stream.pword(Slot()) = this;
    return !stream.bad();
  }
  static void Forget(std::istream& stream) { stream.pword(Slot()) = nullptr; }

  // What the person sees, where the dialogue tells what it writes.
  Screen& OnScreen() { return screen_; }
  // Whether a person types the input, who can answer again.
  bool AtTerminal() const { return streams_.inputTerminal; }
  // Writes the prompt of the value to be read next (or, asked again, only
  // where the screen shows it). Where the screen shows answers typed
  // ahead, what is waiting is read and told before the prompt is written,
  // so that nothing typed after it shows twice.
  void PutPrompt(const Prompt& prompt, Asked asked) {
    const bool ahead = screen_.ShowsTypedAhead() && AnswerTypedAhead();
    screen_.WritePrompt(prompt, asked);
    if (ahead) screen_.ShowAnswer(Pending{next_, end_, !ended_});
  }
  // Whether the next byte is the input's very first.
  bool AtInputStart() const { return next_ == buffer_.get() && !readBefore_; }
  // The start of the error line for a value that the input ended before:
  // the end of a file does not surprise, a Ctrl-Z byte in it may.
  const char* EndedBefore() const {
    return endedAtCtrlZ_ ? kEndedAtCtrlZ : kEnded;
  }
  // The byte at the read position, or kEnd at the end of input.
  int Peek() {
    if (next_ == end_ && !Refill()) return kEnd;
    return static_cast<unsigned char>(*next_);
  }
  // Steps over the byte that Peek returned.
  void Skip() { ++next_; }
  // Bytes of input known to be waiting: those buffered, and the rest of a
  // file.
  std::int64_t Waiting() const {
    return (end_ - next_) + std::max<std::int64_t>(FileBytesLeft(), 0);
  }
  // The rest of the chunk in hand, from the read position: NUL after its
  // end, and room to load kPadding bytes from any place up to that NUL.
  const char* Here() const { return next_; }
  // The end of the chunk in hand.
  const char* End() const { return end_; }
  // Moves the read position on, within the chunk in hand.
  void SkipTo(const char* position) { next_ = position; }
  // Skips whitespace; false at the end of input. At the screen, Enter on a
  // line that held no value asks for the value again (and lines typed
  // ahead may be read for it).
  bool SkipSpace() {
    for (;;) {
      while (IsSpace(*next_)) ++next_;  // the NUL after the chunk stops this
      if (next_ != end_) return true;
      if (const Prompt* const again = screen_.AskedAgain();
          again != nullptr && !ended_) {
        PutPrompt(*again, Asked::kAgain);
        continue;
      }
      if (!Refill()) return false;
    }
  }
  // Hands the run of decimal digits at the read position to `take`, as
  // take(first, last), in one piece or, across chunks, in several; false
  // when there was none.
  template <class Take>
  bool Digits(Take take) {
    bool any = false;
    for (;;) {
      const char* p = next_;
      while (IsDigit(*p)) ++p;  // the NUL after the chunk stops this
      if (p != next_) {
        take(next_, p);
        any = true;
        next_ = p;
      }
      if (p != end_ || !Refill()) return any;
    }
  }
  // Drops what was typed after a bad value before its error line showed:
  // the rest of the line in hand, up to and including its line break.
  // What comes after the error line, as a piece handed over with no Enter
  // goes on, answers the prompt asked again, and is not read here.
  void DropTypedLine() {
    const char* const lineBreak = std::find(next_, end_, '\n');
    next_ = lineBreak != end_ ? lineBreak + 1 : end_;
  }
  // Whether a regular file holds more than whitespace after what was read
  // (up to its end, or a Ctrl-Z byte). A file is read to its end without
  // waiting; a pipe or a terminal is read no further. A file that cannot
  // be read on is taken to hold no more.
  bool ReadOnForMore() {
    if (!streams_.inputFile) return false;
    try {
      for (;;) {
        while (IsSpace(*next_)) ++next_;
        if (next_ != end_) return true;
        if (!Refill()) return false;
      }
    } catch (const RunEnds&) {
      return false;
    }
  }

 private:
  // Whether the answer to the next prompt is there before the prompt: in
  // the line already read, or in lines typed (or pasted) ahead, which are
  // read now. Lines that hold no value are passed over.
  bool AnswerTypedAhead() {
    for (;;) {
      while (IsSpace(*next_)) ++next_;
      if (next_ != end_) return true;
      if (ended_ || !TypedAhead() || !Refill(Reading::kTypedAhead))
        return false;
    }
  }
  // One read, made again where a signal interrupted it: the only signals
  // that the program takes are those of a stop and continue.
  std::ptrdiff_t Read(char* chunk) {
    for (;;) {
      const std::ptrdiff_t size = ReadOnce(chunk, kChunk);
      if (size >= 0 || errno != EINTR) return size;
      screen_.Continued(ConsumeTerminalStop(), InForeground());
      if (prompts_.pubsync() != 0) Fail(kWriteError);
    }
  }
  // Takes the next chunk of standard input; false at its end, for good: at
  // a terminal, a read after the end would wait for more. Lines typed ahead
  // were shown before the prompts, where the cursor was then: they leave
  // the screen's line as it is.
  bool Refill(Reading reading = Reading::kAfterPrompt) {
    if (ended_) return false;
    // The read may wait for the user.
    if (prompts_.pubsync() != 0) Fail(kWriteError);
    char* const chunk = buffer_.get();
    readBefore_ = readBefore_ || end_ != chunk;
    const std::ptrdiff_t size = Read(chunk);
    if (size < 0) Fail(kReadError);
    // At a terminal a read returns one typed line, and its Enter ends the
    // line on the screen. The end of input (Ctrl-D) types nothing, and
    // leaves the cursor where it was; at a Windows console it is Ctrl-Z and
    // Enter, which ends the line.
    if (streams_.inputTerminal && size > 0 && reading != Reading::kTypedAhead)
      screen_.Typed(chunk, static_cast<std::size_t>(size));
    const bool endKey = streams_.inputTerminal && EndOfInputEndsLine();
    if (endKey && size == 0) screen_.EndTyped();
    // Ctrl-Z ends a text on Windows, and DOS-era tools still end files with
    // it: it ends the input on every system, so that a file gets the same
    // answer everywhere. Where it is not the key that ends typed input, an
    // error line names it.
    constexpr char kCtrlZ = '\x1a';
    const auto* const stop = static_cast<char*>(
        std::memchr(chunk, kCtrlZ, static_cast<std::size_t>(size)));
    next_ = chunk;
    end_ = stop != nullptr ? stop : chunk + size;
    std::memset(chunk + (end_ - chunk), 0, kPadding);
    ended_ = size == 0 || stop != nullptr;
    endedAtCtrlZ_ = stop != nullptr && !endKey;
    return end_ != next_;
  }

  static constexpr std::size_t kChunk = std::size_t{64} * 1024;
  OutputBuffer& prompts_;
  // A chunk and NUL bytes after it: the first stops every scan at the
  // chunk's end without a bounds check per byte, and the rest let a scan
  // load up to kPadding bytes at a time. Left uninitialized but for those,
  // as each read fills the rest.
  std::unique_ptr<char[], Free> buffer_;
  const char* next_;
  const char* end_;
  bool ended_ = false;
  bool endedAtCtrlZ_ = false;
  Streams streams_;
  Screen screen_;
  // A chunk before the one in hand held bytes.
  bool readBefore_ = false;

  static int Slot() {
    static const int slot = std::ios_base::xalloc();
    return slot;
  }
};

// Whether the byte after a value ends it, as whitespace or the end of input.
bool EndsToken(int c) {
  return c == Input::kEnd || IsSpace(static_cast<char>(c));
}

// ---------------------------------------------------------------------------
// The memory of the points: the two sequences of coordinates, the room
// made for them before the points come, and their growth; then reading
// numbers: the count as its bytes arrive, and a coordinate in one pass
// from the chunk in hand where it is plain, else as its bytes arrive.
// ---------------------------------------------------------------------------

// Memory for the points: rooms of a huge page or more straight from the
// system, which maps them untouched (on Linux aligned to huge pages and
// advised to use them, so that a page fault fills 2 MiB; Windows commits
// what it maps and does neither); smaller rooms from the usual allocator.
// Growing a sequence's size touches nothing (construct leaves a float
// uninitialized), so that the kernels can write into it at once.
template <class T>
struct PointMemory {
  using value_type = T;
  PointMemory() = default;
  template <class U>
  explicit PointMemory(const PointMemory<U>& /*other*/) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
      throw std::bad_alloc();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kHugePage) return static_cast<T*>(::operator new(bytes));
    void* const memory = MapMemory(bytes);
    if (memory == nullptr) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kHugePage)
      ::operator delete(memory);
    else
      UnmapMemory(memory, bytes);
  }
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;  // left uninitialized, untouched
  }
  template <class U, class... Arguments>
  void construct(U* at, Arguments&&... arguments) {
    ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
  }
  friend bool operator==(const PointMemory& /*a*/,
                         const PointMemory& /*b*/) noexcept {
    return true;
  }
  friend bool operator!=(const PointMemory& /*a*/,
                         const PointMemory& /*b*/) noexcept {
    return false;
  }
};

// The coordinates of the points, in input order, declared with the
// kernels' seam: Coordinates.

// Makes room for the points before they come, so that the sequences need
// not regrow, which would copy them. Where the system maps memory that
// costs nothing until it is touched, room for the count's points is made
// at once: a count that lies costs address space, not memory. Elsewhere,
// or where that is refused, room for the points that the input already
// waiting can hold (the rest of a file); then the sequences double as they
// fill. Room that cannot be had is no error: the points come as they can.
void MakeRoom(Coordinates& a, Coordinates& b, std::int32_t n,
              std::int64_t waiting) {
  constexpr std::int64_t kFewestBytesPerPoint = 4;  // "0 0 "
  const auto count = static_cast<std::size_t>(n);
  const auto bound = static_cast<std::size_t>(
      std::min<std::int64_t>(n, waiting / kFewestBytesPerPoint));
  for (const std::size_t room :
       {ReservesAddressSpace() ? count : bound, bound}) {
    try {
      a.reserve(room);
      b.reserve(room);
      return;
    } catch (const std::bad_alloc&) {
      Coordinates().swap(a);
      Coordinates().swap(b);
    }
  }
}

// Grows a sequence to twice its room, from 1,024 points: so its floats
// are copied about once on average however many come.
void Grow(Coordinates& a) {
  constexpr std::size_t kFirstRoom = 1024;
  const std::size_t room = a.capacity();
  if (room == a.max_size()) throw std::bad_alloc();
  a.reserve(room < kFirstRoom         ? kFirstRoom
            : room < a.max_size() / 2 ? 2 * room
                                      : a.max_size());
}

// Grows each sequence that is full, and returns how many more points both
// can take before one must grow again.
std::size_t GrowIfFull(Coordinates& a, Coordinates& b) {
  if (a.size() == a.capacity()) Grow(a);
  if (b.size() == b.capacity()) Grow(b);
  return std::min(a.capacity(), b.capacity()) - a.size();
}

// Steps over a sign at the read position; true when it is a minus.
bool TakeSign(Input& in) {
  const int sign = in.Peek();
  if (sign != '+' && sign != '-') return false;
  in.Skip();
  return sign == '-';
}

// A whole number: sign? digits; false when it has no digits. The value
// stops growing at `cap`, so that any number of digits keeps it in range.
bool ReadWhole(Input& in, std::uint64_t cap, bool& negative,
               std::uint64_t& value) {
  negative = TakeSign(in);
  value = 0;
  return in.Digits([&](const char* first, const char* last) {
    for (const char* p = first; p != last; ++p)
      value = std::min(value * kRadix + static_cast<unsigned>(*p - '0'), cap);
  });
}

// Eight bytes in one load, the first in the lowest place whatever the
// processor's byte order.
std::uint64_t LoadEight(const char* p) {
  std::uint64_t eight = 0;
  std::memcpy(&eight, p, sizeof eight);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  eight = __builtin_bswap64(eight);
#endif
  return eight;
}

// Whether each of eight bytes is a digit: its high half is 3, and stays 3
// with 6 added (a digit is 0x30 to 0x39). Most runs fail the first test.
bool AreEightDigits(std::uint64_t eight) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kThrees = 0x3030303030303030;
  constexpr std::uint64_t kSix = 0x0606060606060606;
  return (eight & kHigh) == kThrees && ((eight + kSix) & kHigh) == kThrees;
}

// The value of eight digits, the first in the lowest byte, in two steps:
// the pairs, with one multiplication; then all four pairs, with two (the
// first and third pairs in one product, the second and fourth in the
// other).
std::uint32_t EightDigitsValue(std::uint64_t eight) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  constexpr std::uint64_t kPairs = 0x000000FF000000FF;
  constexpr unsigned kByte = 8;
  constexpr std::uint64_t kHundredAndMillion =
      100 + (std::uint64_t{1000000} << kHalfWord);
  constexpr std::uint64_t kOneAndTenThousand =
      1 + (std::uint64_t{10000} << kHalfWord);
  eight -= kZeros;
  eight = eight * kRadix + (eight >> kByte);  // pairs in every other byte
  eight = ((eight & kPairs) * kHundredAndMillion +
           ((eight >> 2 * kByte) & kPairs) * kOneAndTenThousand) >>
          kHalfWord;
  return static_cast<std::uint32_t>(eight);
}

// Appends the run of digits at p to the digits of value and returns its
// end: eight at a time while eight are there, then one at a time. Digits
// beyond the 19th wrap around.
inline const char* TakeDigitRun(const char* p, std::uint64_t& value) {
  std::uint64_t digits = value;  // in a register, not through the reference
  for (std::uint64_t eight = LoadEight(p); AreEightDigits(eight);
       eight = LoadEight(p)) {
    digits = digits * kEightDigits + EightDigitsValue(eight);
    p += sizeof eight;
  }
  for (unsigned digit = Digit(*p); digit < kRadix; digit = Digit(*++p))
    digits = digits * kRadix + digit;
  value = digits;
  return p;
}

// Whether a double, in the range of normal floats, lies exactly halfway
// between two floats: of the 29 bits of its fraction that a float has no
// room for, the first is 1 and the rest are 0.
bool IsFloatMidpoint(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  constexpr std::uint64_t kMidpointBit = std::uint64_t{1} << 28;
  return (bits & (2 * kMidpointBit - 1)) == kMidpointBit;
}

// Clinger's fast path for mantissa x 10^exponent, zero aside: a
// mantissa of at most 2^53 and a power of ten up to 10^22 are exact doubles,
// so one multiplication or division gives the correctly rounded double.
// Rounding that to float is right too, unless it landed exactly halfway
// between two floats: the second rounding may then go the wrong way. The
// result lies in [1e-22, 1e38), inside the range of normal floats. False
// where the path does not apply.
bool ToFloatFast(std::uint64_t mantissa, std::int64_t exponent, bool negative,
                 float& value) {
  const auto& kPowers = kPowersOfTen;
  constexpr auto kExactLimit = std::uint64_t{1} << 53;
  constexpr auto kPowerLimit = static_cast<std::int64_t>(kPowers.size()) - 1;
  if (mantissa == 0) {
    value = negative ? -0.0F : 0.0F;
    return true;
  }
  if (mantissa > kExactLimit || exponent < -kPowerLimit ||
      exponent > kPowerLimit)
    return false;
  const auto digits = static_cast<double>(mantissa);
  const double magnitude =
      exponent < 0 ? digits / kPowers[static_cast<std::size_t>(-exponent)]
                   : digits * kPowers[static_cast<std::size_t>(exponent)];
  if (IsFloatMidpoint(magnitude)) return false;
  value = static_cast<float>(magnitude * kSigns[negative ? 1 : 0]);
  return true;
}

// The common coordinate, read in one pass from the chunk in hand: a plain
// decimal, sign? (digits ('.' digits?)? | '.' digits) ([eE] sign?
// digits)?, followed by whitespace before the chunk ends, with at most 19
// digits after the leading zeros of its whole part (a fraction's leading
// zeros count) and an exponent that Clinger's fast path covers. Returns the
// position after it and the whitespace byte that ends it, or nullptr to decline
// anything else (a value that may go on in the next chunk, a long or far one, a
// bad byte): the streaming reader then takes the value from its first byte, and
// is the only judge of errors.
inline const char* ReadPlainDecimal(const char* p, float& value) {
  constexpr std::ptrdiff_t kMostPlain = 19;  // below 2^64 in any case
  constexpr std::ptrdiff_t kMostExponentDigits = 4;
  // Signs come at random in most files: no branch on them, which a
  // processor would guess wrong half the time.
  const bool negative = *p == '-';
  p += negative || *p == '+' ? 1 : 0;
  const char* const start = p;
  while (*p == '0') ++p;  // leading zeros carry no digit
  std::uint64_t mantissa = 0;
  const char* const whole = p;
  p = TakeDigitRun(p, mantissa);
  std::int64_t exponent = 0;  // less the digits of the fraction
  const bool point = *p == '.';
  if (point) {
    const char* const fraction = ++p;
    p = TakeDigitRun(p, mantissa);
    exponent = fraction - p;
  }
  // Nothing, or a full stop alone, is no number.
  const std::ptrdiff_t stops = point ? 1 : 0;
  if (p - start == stops || (p - whole) - stops > kMostPlain) return nullptr;
  if (*p == 'e' || *p == 'E') {
    ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    const char* const first = p;
    std::int64_t power = 0;
    for (; IsDigit(*p) && p - first < kMostExponentDigits; ++p)
      power = power * kRadix + Digit(*p);
    if (p == first || IsDigit(*p)) return nullptr;
    exponent += negativeExponent ? -power : power;
  }
  if (!IsSpace(*p)) return nullptr;
  return ToFloatFast(mantissa, exponent, negative, value) ? p + 1 : nullptr;
}

// A decimal number as its digits arrive, in constant memory however many
// there are. Its magnitude is D x 10^scale, where D is the first kKept
// significant digits followed by a 1 when a later digit was not zero. That
// rounds as the whole number does: a boundary between two floats has at
// most 113 significant digits, so it cannot fall between the two.
struct Decimal {
  static constexpr int kHeadDigits = 19;  // below 2^64 in any case
  static constexpr int kKept = 120;
  bool negative = false;
  std::uint64_t head = 0;  // the first kHeadDigits significant digits
  std::array<char, kKept - kHeadDigits> tail;  // the rest kept, as text
  int kept = 0;
  bool droppedNonzero = false;
  std::int64_t scale = 0;
};

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  const std::int64_t highest = std::numeric_limits<std::int64_t>::max();
  const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  if (b > 0 && a > highest - b) return highest;
  if (b < 0 && a < lowest - b) return lowest;
  return a + b;
}

// Keeps a digit after the head as text, or counts it off, leaving only a
// trace of whether it was zero.
template <bool kFraction>
void TakeLaterDigit(Decimal& number, char digit) {
  if (number.kept < Decimal::kKept) {
    number.tail[number.kept++ - Decimal::kHeadDigits] = digit;
    if constexpr (kFraction) number.scale = SaturatingAdd(number.scale, -1);
  } else {
    number.droppedNonzero = number.droppedNonzero || digit != '0';
    if constexpr (!kFraction) number.scale = SaturatingAdd(number.scale, 1);
  }
}

// Takes a run of digits of the integer part or, with kFraction, of the
// fraction. Leading zeros only move the decimal point; the first digits
// after them make up the head, in one tight loop, as most numbers need.
template <bool kFraction>
void TakeDigits(Decimal& number, const char* first, const char* last) {
  const char* p = first;
  if (number.head == 0)
    p = std::find_if(p, last, [](char c) { return c != '0'; });
  const std::ptrdiff_t left = std::max(Decimal::kHeadDigits - number.kept, 0);
  const char* headEnd = last - p > left ? p + left : last;
  number.kept += static_cast<int>(headEnd - p);
  std::uint64_t head = number.head;
  for (; p != headEnd; ++p)
    head = head * kRadix + static_cast<unsigned>(*p - '0');
  number.head = head;
  if constexpr (kFraction)
    number.scale = SaturatingAdd(number.scale, first - p);
  for (; p != last; ++p) TakeLaterDigit<kFraction>(number, *p);
}

// The library's correctly rounded conversion of a NUL-terminated text of
// digits and an exponent; false when the value is out of its range, zero
// included. Not every library has from_chars for float: strtof is as exact,
// and the text has no decimal point for a locale to misread.
bool ConvertText(const char* text, const char* end, float& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(text, end, value, std::chars_format::general).ec ==
         std::errc();
#else
  static_cast<void>(end);
  const float converted = std::strtof(text, nullptr);
  if (std::isinf(converted) || converted == 0) return false;
  value = converted;
  return true;
#endif
}

// The general case: the kept digits as a short text, rounded by the
// library's exact conversion.
bool ToFloatFromText(const Decimal& number, std::int64_t exponent,
                     float& value) {
  // A number of 121 digits is zero below 10^-200000 and beyond any float
  // above 10^200000, so the exponent is clamped there.
  constexpr std::int64_t kExponentLimit = 200'000;
  constexpr std::size_t kExponentChars = sizeof "-200000" - 1;
  // A sign, the digits, a trace of the dropped ones, 'e', the exponent and
  // a NUL.
  std::array<char, 1 + Decimal::kKept + 1 + 1 + kExponentChars + 1> text{};
  char* end = text.data();
  if (number.negative) *end++ = '-';
  end = std::to_chars(end, text.data() + text.size(), number.head).ptr;
  if (number.kept > Decimal::kHeadDigits)
    end = std::copy_n(number.tail.data(), number.kept - Decimal::kHeadDigits,
                      end);
  if (number.droppedNonzero) {
    *end++ = '1';
    exponent = SaturatingAdd(exponent, -1);
  }
  const auto digits =
      static_cast<std::int64_t>(end - text.data()) - (number.negative ? 1 : 0);
  exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
  *end++ = 'e';
  end = std::to_chars(end, text.data() + text.size() - 1, exponent).ptr;
  if (ConvertText(text.data(), end, value)) return true;
  // Out of range: beyond the floats when the number is 1 or more, else too
  // small for the smallest, and so zero.
  if (digits + exponent > 0) return false;
  value = number.negative ? -0.0F : 0.0F;
  return true;
}

// The float nearest to number x 10^exponent; false when that is beyond the
// float range.
bool ToFloat(const Decimal& number, std::int64_t exponent, float& value) {
  return ToFloatFast(number.head, exponent, number.negative, value) ||
         ToFloatFromText(number, exponent, value);
}

// The name of a coordinate in an error line, made only on failure: it
// costs more than the reading.
std::string Name(std::int32_t point, const char* which) {
  return kNameBefore + std::to_string(point) + kNameMiddle + which + kNameEnd;
}

// A coordinate is sign? (digits ('.' digits?)? | '.' digits)
// ([eE] sign? digits)?, converted to the nearest float. Checked by hand
// because the library's conversions also take "inf", "nan" and hexadecimal.
// Whitespace before it is skipped first. Kept out of the common path:
// inlined, its buffers would cost every coordinate a stack-protector check.
[[gnu::noinline]] float ReadDecimal(Input& in, std::int32_t point,
                                    const char* which) {
  if (!in.SkipSpace()) Fail(in.EndedBefore() + Name(point, which) + ".");
  Decimal number;
  number.negative = TakeSign(in);
  bool digits = in.Digits([&](const char* first, const char* last) {
    TakeDigits<false>(number, first, last);
  });
  int c = in.Peek();
  // A comma where a full stop or whitespace would do: a decimal comma
  // (",5", "1,5", "1.000,5"), or values separated by commas ("1.5,3").
  if (c == ',') Bad(kBad + Name(point, which) + kComma);
  if (c == '.') {
    in.Skip();
    digits = in.Digits([&](const char* first, const char* last) {
      TakeDigits<true>(number, first, last);
    }) || digits;
    c = in.Peek();
  }
  if (!digits) Bad(kBad + Name(point, which) + kNotNumber);
  std::int64_t exponent = 0;
  if (c == 'e' || c == 'E') {
    in.Skip();
    // Beyond 10^17 the exponent stops growing, far past any float.
    constexpr std::uint64_t kLargest = 100'000'000'000'000'000;
    bool negativeExponent = false;
    std::uint64_t magnitude = 0;
    if (!ReadWhole(in, kLargest, negativeExponent, magnitude))
      Bad(kBad + Name(point, which) + kNotNumber);
    exponent = static_cast<std::int64_t>(magnitude);
    if (negativeExponent) exponent = -exponent;
    c = in.Peek();
  }
  if (!EndsToken(c))
    Bad(kBad + Name(point, which) + (c == ',' ? kComma : kNotNumber));
  float value = 0;
  if (!ToFloat(number, SaturatingAdd(number.scale, exponent), value))
    Bad(kBad + Name(point, which) + kTooLarge);
  return value;
}

// A coordinate: most are read in one pass from the chunk in hand, the rest
// as their bytes arrive.
inline float ReadCoordinate(Input& in, std::int32_t point, const char* which) {
  const char* start = in.Here();
  while (IsSpace(*start)) ++start;  // the NUL after the chunk stops this
  float value = 0;
  if (const char* const end = ReadPlainDecimal(start, value)) {
    in.SkipTo(end);
    return value;
  }
  return ReadDecimal(in, point, which);
}

// A count is an optional sign and decimal digits.
std::int32_t ReadCount(Input& in) {
  if (!in.SkipSpace()) Fail(std::string(in.EndedBefore()) + kTheCount + ".");
  constexpr std::uint64_t kTooManyPoints =
      std::uint64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  bool negative = false;
  std::uint64_t n = 0;
  if (!ReadWhole(in, kTooManyPoints, negative, n) || !EndsToken(in.Peek()))
    Bad(kNotWhole);
  if (negative || n == 0) Bad(kTooFew);
  if (n == kTooManyPoints) Bad(kTooMany);
  return static_cast<std::int32_t>(n);
}

// Editors on Windows may begin a text with a byte-order mark: UTF-8's
// (EF BB BF) is skipped, while UTF-16's (FF FE or FE FF) means a text whose
// every other byte is NUL, which no reading could make sense of. Only the
// input's first bytes can be a mark: elsewhere those bytes are bad bytes,
// and so is a mark that goes on otherwise.
void SkipByteOrderMark(Input& in) {
  constexpr std::array<int, 3> kUtf8 = {0xEF, 0xBB, 0xBF};
  constexpr std::array<int, 2> kUtf16Marks = {0xFE, 0xFF};  // either way
  const int first = in.Peek();
  if (!in.AtInputStart()) return;
  if (first == kUtf8[0]) {
    for (const int mark : kUtf8) {
      if (in.Peek() != mark) Bad(kNotWhole);
      in.Skip();
    }
  } else if (first == kUtf16Marks[0] || first == kUtf16Marks[1]) {
    in.Skip();
    if (in.Peek() ==
        (first == kUtf16Marks[0] ? kUtf16Marks[1] : kUtf16Marks[0]))
      Fail(kUtf16);
    Bad(kNotWhole);
  }
}

// ---------------------------------------------------------------------------
// The dialogue and the search, in the order of a run: Beolvas asks for
// the count and the points and reads them, Minker finds the nearest, and
// main writes the result.
// ---------------------------------------------------------------------------

// Writes a prompt and reads its answer. A person at a terminal who gives a
// bad value is told why and asked again; what was typed after it on that
// line goes too, as its values were meant for the prompts after this one.
// A file or a pipe cannot answer again.
template <class Read>
auto ReadAnswer(Input& in, const Prompt& prompt, Read read)
    -> decltype(read()) {
  for (Asked asked = Asked::kFirst;; asked = Asked::kAgain) {
    in.PutPrompt(prompt, asked);
    try {
      return read();
    } catch (const BadValue& bad) {
      if (!in.AtTerminal()) throw;
      in.OnScreen().WriteError(bad.line.c_str());
    }
    in.DropTypedLine();
  }
}

// A regular file that holds more than the count's points: the count may be
// out of date, and a point left unread may be the nearest. The result
// stands as it is; a line on standard error says so.
void WarnGoesOn(Input& in, std::int32_t n) {
  const std::string count = std::to_string(n);
  in.OnScreen().WriteWarning(
      (kGoesOn + count + kGoesOnMiddle + count + kGoesOnEnd).c_str());
}

void Beolvas(Coordinates& a, Coordinates& b) {
  // main made the reader, with its screen, and keeps it with standard
  // input; the prompts are copied into standard output's buffer, which the
  // reader flushes whenever it may have to wait.
  Input& in = Input::Of(std::cin);
  OutputBuffer& out = in.OnScreen().Output();
  const Prompt count(kCountPrompt);
  const std::int32_t n = ReadAnswer(in, count, [&] {
    SkipByteOrderMark(in);
    return ReadCount(in);
  });
  MakeRoom(a, b, n, in.Waiting());
  Prompt first(kPointPrompt, 1, kFirstCoordinate);
  Prompt second(kPointPrompt, 1, kSecondCoordinate);
  // Input that nobody types comes in bulk: whole points in the chunk in
  // hand are read many at a time, where a kernel takes them.
  Bulk bulk(ChooseKernel(), in.AtTerminal());
  std::size_t room = 0;  // points that fit before the sequences must grow
  for (std::int32_t i = 0; i < n;) {
    if (room == 0) room = GrowIfFull(a, b);
    const std::size_t taken = bulk.Take(
        in, out, i + 1, a, b, std::min(room, static_cast<std::size_t>(n - i)));
    if (taken > 0) {
      i += static_cast<std::int32_t>(taken);
      room -= taken;
      first.SetPoint(i + 1);
      second.SetPoint(i + 1);
      continue;
    }
    // The rest, and whatever a kernel declines, value by value.
    --room;
    // Each prompt is renumbered as soon as it is answered, well before it
    // is copied out again: a copy that loads the digit just stored would
    // wait for that store.
    a.push_back(ReadAnswer(
        in, first, [&] { return ReadCoordinate(in, i + 1, kFirstOrdinal); }));
    first.NextPoint();
    b.push_back(ReadAnswer(
        in, second, [&] { return ReadCoordinate(in, i + 1, kSecondOrdinal); }));
    second.NextPoint();
    ++i;
  }
  if (in.ReadOnForMore()) WarnGoesOn(in, n);
}

// The arithmetic of the keys: double, but on the x87 unit (32-bit x86)
// long double, as it computes every double in that wider format and rounds
// it to double only where the compiler stores it: a sum rounded twice, or
// once, as registers fall, would break the two-sum below. In its own format
// each operation is rounded once, and the two-sum is exact.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 2
using KeyArithmetic = long double;
#else
using KeyArithmetic = double;
#endif

// Knuth's two-sum: the exact difference (p + q) - sum, where sum = fl(p + q).
KeyArithmetic RoundingError(KeyArithmetic p, KeyArithmetic q,
                            KeyArithmetic sum) {
  const KeyArithmetic qPart = sum - p;
  const KeyArithmetic pPart = sum - qPart;
  return (p - pPart) + (q - qPart);
}

// The key of a point is its squared distance from the origin. A float's
// square is exact in double; the sum of two squares is kept as its rounded
// value plus the rounding error, so keys compare exactly: a smaller rounded
// sum means a smaller key, and equal sums are decided by their errors.
// Most points lie farther than the nearest one so far, and the kernel
// passes over them, many at a time; not on the x87 unit, where the key is
// wider than the kernel's double.
constexpr bool kKernelsPassOver = sizeof(KeyArithmetic) == sizeof(double);

std::int32_t Minker(const Coordinates& a, const Coordinates& b) {
  const Kernel& kernel = ChooseKernel();
  std::int32_t index = 0;
  KeyArithmetic p = static_cast<KeyArithmetic>(a[0]) * a[0];
  KeyArithmetic q = static_cast<KeyArithmetic>(b[0]) * b[0];
  KeyArithmetic min = p + q;
  KeyArithmetic minError = RoundingError(p, q, min);
  for (std::size_t i = 1; i < a.size(); ++i) {
    if constexpr (kKernelsPassOver) {
      i += kernel.farther(a.data() + i, b.data() + i, a.size() - i,
                          static_cast<double>(min));
      if (i == a.size()) break;
    }
    p = static_cast<KeyArithmetic>(a[i]) * a[i];
    q = static_cast<KeyArithmetic>(b[i]) * b[i];
    const KeyArithmetic sum = p + q;
    if (sum > min) continue;
    const KeyArithmetic error = RoundingError(p, q, sum);
    if (sum < min || error < minError) {
      min = sum;
      minError = error;
      index = static_cast<std::int32_t>(i);
    }
  }
  return index;
}

// Writes lines of text on standard output, a program's help or version.
int WriteText(const char* const* lines, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) std::cout << lines[k] << LineBreak();
  if (!std::cout.flush() || !CloseOutput()) return ReportError(kWriteError);
  return kSuccess;
}

// The widest an error line may be: a terminal's customary 80 columns.
constexpr std::size_t kLineColumns = 80;

// The bytes of the character at p, one column on the screen: a whole UTF-8
// sequence, else one byte (a byte of another code page, as Windows passes
// arguments in its own, shows as a character too).
std::size_t CharacterBytes(const unsigned char* p) {
  constexpr unsigned kFollowing = 0x80;  // 10xxxxxx
  constexpr unsigned kFollowingMask = 0xC0;
  const auto follows = [&](std::size_t at) {
    return (p[at] & kFollowingMask) == kFollowing;
  };
  constexpr unsigned kTwo = 0xC2;    // the lowest lead byte of two bytes
  constexpr unsigned kThree = 0xE0;  // of three
  constexpr unsigned kFour = 0xF0;   // of four
  constexpr unsigned kPast = 0xF5;   // above the last lead byte
  const std::size_t size = p[0] < kTwo     ? 1
                           : p[0] < kThree ? 2
                           : p[0] < kFour  ? 3
                           : p[0] < kPast  ? 4
                                           : 1;
  for (std::size_t at = 1; at < size; ++at)
    if (!follows(at)) return 1;  // the NUL at the end stops this too
  return size;
}

// An argument as an error line shows it, in at most `columns` characters:
// a byte that would move the cursor or ring as '?', and one that does not
// fit cut after a whole character, with "..." to say so.
std::string ShownArgument(const char* argument, std::size_t columns) {
  constexpr unsigned kDelete = 0x7F;
  std::string shown;
  std::size_t width = 0;
  std::size_t fits = 0;  // the bytes of the characters before the cut
  for (const auto* p = reinterpret_cast<const unsigned char*>(argument);
       *p != '\0';) {  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    if (width + sizeof kCut - 1 == columns) fits = shown.size();
    if (width == columns) return shown.substr(0, fits) + kCut;
    const std::size_t size = CharacterBytes(p);
    if (size == 1 && (*p < ' ' || *p == kDelete))
      shown += '?';
    else
      shown.append(reinterpret_cast<const char*>(p), size);  // NOLINT
    p += size;
    ++width;
  }
  return shown;
}

// The line for a call with arguments, naming the first that is not taken:
// the first argument, or what follows --help or --version, which stand
// alone; the argument cut to keep the line within kLineColumns.
int RefuseArguments(int argc, char** argv) {
  const bool option = std::strcmp(argv[1], kHelpOption) == 0 ||
                      std::strcmp(argv[1], kVersionOption) == 0;
  if (option && argc > 2) {
    const std::size_t around = sizeof kBeside - 1 + std::strlen(argv[1]) +
                               sizeof kBesideMiddle - 1 + sizeof kBesideEnd - 1;
    WriteErrorLine((kBeside + std::string(argv[1]) + kBesideMiddle +
                    ShownArgument(argv[2], kLineColumns - around) + kBesideEnd)
                       .c_str());
  } else {
    constexpr std::size_t kAround =
        sizeof kArguments - 1 + sizeof kArgumentsEnd - 1;
    WriteErrorLine((kArguments +
                    ShownArgument(argv[1], kLineColumns - kAround) +
                    kArgumentsEnd)
                       .c_str());
  }
  return kWrongCall;
}

}  // namespace

int main(int argc, char** argv) {
  SetBinary();
  // --help or --version alone writes its text and reads nothing. Any other
  // argument is a mistake (a file named where standard input should bring
  // it), not something to pass over.
  if (argc > 1) {
    const bool help = argc == 2 && std::strcmp(argv[1], kHelpOption) == 0;
    const bool version = argc == 2 && std::strcmp(argv[1], kVersionOption) == 0;
    const int status = help      ? WriteText(kHelp, std::size(kHelp))
                       : version ? WriteText(&kVersion, 1)
                                 : RefuseArguments(argc, argv);
    HoldOwnWindow();
    return status;
  }
  InterruptReadsOnContinue();
  // OutputBuffer is the only buffer: each flush of it is one write call,
  // whichever library lies beneath. The screen writes all that the run
  // shows.
  OutputBuffer output;
  Input in(output, StandardStreams());
  Screen& screen = in.OnScreen();
  int status = kSuccess;
  if (!output.Ready() || !in.Ready() || !in.KeepWith(std::cin)) {
    // Memory this short may leave the library no room to throw either.
    status = ReportError(kNoMemory);
  } else {
    try {
      Coordinates x;
      Coordinates y;
      Beolvas(x, y);
      const std::int32_t ind = Minker(x, y);
      screen.WriteResult(ind + 1);
    } catch (const ErrorLine& error) {
      screen.WriteError(error.line.c_str());
      status = kFailure;
    } catch (const std::exception&) {
      // The library's own: std::bad_alloc, or a size beyond what a
      // container can hold, which is the same want of memory.
      screen.WriteError(kNoMemory);
      status = kFailure;
    }
  }
  Input::Forget(std::cin);
  HoldOwnWindow();
  return status;
}

// ---------------------------------------------------------------------------
// Vector kernels: whole points read from the chunk in hand with the
// processor's vector units, for input that comes in bulk, their prompts
// written from a text held in registers, and the points that the search
// need not weigh passed over many at a time. Each kernel indexes where the
// tokens start, from the whitespace of 64 bytes at a time, then reads the
// points from those starts: checks the tokens' digits and full stops in a
// vector lane each, turns the digits into integers with a few
// multiplications and additions, and converts them with a multiplication
// that is exact enough to round right away from the midpoints between
// floats, where it declines: so it gives the floats that the portable
// reader gives. It takes only plain decimals, sign? digits ('.' digits?)?
// or sign? '.' digits, of at most 15 bytes with the sign, each followed by
// whitespace inside the chunk, and stops before any other point, which the
// portable reader then takes from its first byte.
//
// The shared pieces come first, for any processor: the index, the framing
// of a point's tokens, the tables, the constants and the rounding rule,
// the step that reads a point, the three loops, all written once as
// templates over an instruction set (an Isa), and the reading of a
// kernel's needs; then the portable reader's row. Then a block for each
// family of processors: its features and how the processor tells of them,
// and for each of its instruction sets a namespace whose struct Isa gives
// the templates its operations under the same names (loads, compares,
// shuffles, masks, the multiply-adds of digits), with one lambda that
// instantiates the loops there; then its table of kernels, in order of
// preference. Last, the choice, made once. Where no family has kernels,
// the portable reader reads everything.
// ---------------------------------------------------------------------------

// The families with kernels: x86-64, and AArch64 with Advanced SIMD (NEON)
// in the byte order that its loads of many lanes assume.
#if defined(__x86_64__) || defined(_M_X64)
#define LEGKOZELEBB_VECTOR_KERNELS
#define LEGKOZELEBB_X86_KERNELS
#elif defined(__aarch64__) && defined(__ARM_NEON) && \
    defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define LEGKOZELEBB_VECTOR_KERNELS
#define LEGKOZELEBB_NEON_KERNELS
#endif

#if defined(LEGKOZELEBB_X86_KERNELS)
#include <immintrin.h>
#if !defined(_MSC_VER)
#include <cpuid.h>
#endif
#elif defined(LEGKOZELEBB_NEON_KERNELS)
#include <arm_neon.h>
#if defined(__linux__)
#include <sys/auxv.h>
#endif
#endif
// A kernel declines a point rarely; told so, the compiler weighs the loop
// that reads points as hot, and keeps its constants in registers.
#if defined(_MSC_VER)
#include <intrin.h>
#define LEGKOZELEBB_INLINE __forceinline
#define LEGKOZELEBB_RARELY(condition) (condition)
#else
#define LEGKOZELEBB_INLINE __attribute__((always_inline)) inline
#define LEGKOZELEBB_RARELY(condition) __builtin_expect((condition) ? 1 : 0, 0)
#endif

namespace {

constexpr unsigned kMostBytes = 15;  // so at most 15 digits: below 2^53
constexpr unsigned kLane = 16;       // the bytes of a token that a kernel loads
constexpr unsigned kBlock = 64;  // the bytes whose whitespace one mask holds
static_assert(Input::kPadding >= kBlock, "a block is loaded whole");
// The factors of the multiplications that join digits: the first of each
// two digits by 10, of each two pairs by 100 (in bytes or in 16 bits, as
// each family multiplies), of each two fours by 10,000 (and of two eights
// by kEightDigits).
constexpr std::int16_t kTensAndOnes = 0x010A;              // bytes 10 and 1
constexpr std::int32_t kTenThousandsAndOnes = 0x00012710;  // 16 bits

// The place of the lowest bit that is set, in bits that are not all 0.
inline unsigned LowestBit(std::uint64_t bits) {
#if defined(_MSC_VER)
  unsigned long index = 0;
  _BitScanForward64(&index, bits);
  return static_cast<unsigned>(index);
#else
  return static_cast<unsigned>(__builtin_ctzll(bits));
#endif
}

inline unsigned CountBits(std::uint64_t bits) {
#if defined(_MSC_VER)
  return static_cast<unsigned>(__popcnt64(bits));
#else
  return static_cast<unsigned>(__builtin_popcountll(bits));
#endif
}

// Where the tokens begin, as offsets from the kernel's first byte, found a
// block of 64 bytes at a time from the block's whitespace. The points are
// then read from this index, so that finding where one ends does not hold
// up the next: its tokens are known before it is read. It is filled in
// rounds that grow from a few blocks to a few kilobytes: a kernel that
// declines its first point (input it does not take at all) has indexed
// little in vain, and one that reads on indexes in long tight loops.
class Starts {
 public:
  // Starts found and not yet taken.
  unsigned Left() const { return static_cast<unsigned>(found_ - next_); }
  // Whether the next round may index another block that starts before
  // `bytes`.
  bool Wants(std::uint32_t bytes) const {
    return Left() < round_ && block_ < bytes;
  }
  // The offset of the block to be indexed next.
  std::uint32_t Block() const { return block_; }
  // The starts in the next block, a bit per byte, from its whitespace: a
  // token starts where whitespace gives way to something else. Their
  // places go to NextFree(), and Add() then takes how many there are.
  std::uint64_t In(std::uint64_t space) {
    const std::uint64_t starts = ~space & (space << 1U | before_);
    before_ = space >> (kBlock - 1);
    return starts;
  }
  // Where the places of the next block's starts are written.
  std::uint32_t* NextFree() { return found_; }
  void Add(unsigned count) {
    found_ += count;
    block_ += kBlock;
  }
  // Starts a round: the starts not yet taken go to the front, and the
  // round is to find twice as many as the last, up to kMost.
  void NextRound() {
    const unsigned left = Left();
    std::copy(next_, static_cast<const std::uint32_t*>(found_), places_.data());
    next_ = places_.data();
    found_ = places_.data() + left;
    round_ = std::min(2 * round_, kMost);
  }
  // The starts of the next points, two a point. Reading a step's worth is
  // safe however many are left: every place holds an offset of this chunk.
  const std::uint32_t* Next() const { return next_; }
  void Take(unsigned points) { next_ += std::size_t{2} * points; }

 private:
  static constexpr unsigned kFirstRound = 8;  // a round of two blocks or so
  static constexpr unsigned kMost = 512;      // some 5 KiB of plain points
  // A round ends with the block that reaches kMost; a block holds at most
  // 32 starts (one in every two bytes), and its places may be written 32
  // at once; and a step reads 8 from any place up to the last.
  std::array<std::uint32_t, kMost + kBlock> places_{};
  std::uint32_t* found_ = places_.data();
  const std::uint32_t* next_ = places_.data();
  std::uint32_t block_ = 0;
  std::uint64_t before_ = 1;  // the kernel starts at a token or before one
  unsigned round_ = kFirstRound / 2;
};

// Writes the places of the bits set in `bits`, each plus `block`, at `out`;
// returns how many. The first eight are written whether there are so many
// or not (the high bit keeps the bit scan defined), as a branch on how many
// there are, which differs from block to block, would often be
// mispredicted; a block of short tokens may hold more.
inline unsigned PlacesOfBits(std::uint64_t bits, std::uint32_t block,
                             std::uint32_t* out) {
  constexpr std::uint64_t kHigh = std::uint64_t{1} << (kBlock - 1);
  constexpr unsigned kAtOnce = 8;
  const unsigned count = CountBits(bits);
  for (unsigned i = 0; i < kAtOnce; ++i) {
    out[i] = block + LowestBit(bits | kHigh);
    bits &= bits - 1;
  }
  for (unsigned i = kAtOnce; i < count; ++i) {
    out[i] = block + LowestBit(bits);
    bits &= bits - 1;
  }
  return count;
}

// A token of a point, from its first byte: how many bytes it takes, sign
// and full stop included, and where its full stop is (at `size` for none).
struct Token {
  unsigned size;
  unsigned dot;
};

// A point's two lanes, a bit per byte for each kind of byte that a token
// may hold, the first token's lane in the low 16 bits.
struct Classes {
  std::uint32_t space;
  std::uint32_t digit;
  std::uint32_t dot;
  std::uint32_t sign;  // '+' or '-': only each lane's first bit is read
};

// Frames a point's two tokens in the lanes loaded at their first bytes:
// each ends at its lane's first whitespace, and is a sign, which only its
// first byte may be, then digits with at most one full stop, at least one
// digit. False where a token is not, or finds no whitespace in its lane (so
// it is too long, or runs into the end of the chunk, whose NUL bytes are no
// whitespace). Both lanes at once: a subtraction of 1 from each 16-bit half
// that is not 0 borrows nothing from the other.
inline bool FrameTokens(const Classes& lanes, Token& x, Token& y) {
  constexpr std::uint32_t kFirsts = 0x00010001;  // each lane's first bit
  constexpr std::uint32_t kLasts = 0x80008000;
  const std::uint32_t space = lanes.space;
  if (((((space & ~kLasts) + ~kLasts) | space) & kLasts) != kLasts)
    return false;  // a lane with no whitespace
  // Each lane's bytes before its first whitespace: its token's, at most
  // 15, at least the first, which is no whitespace.
  const std::uint32_t bytes = (space - kFirsts) & ~space;
  // In each lane its first full stop, or else the bit after the token.
  const std::uint32_t stops = (lanes.dot & bytes) | (bytes + kFirsts);
  const std::uint32_t stop = stops & ~(stops - kFirsts);
  const std::uint32_t allowed = lanes.digit | (lanes.sign & kFirsts) | stop;
  const std::uint32_t digits = lanes.digit & bytes;  // below each last bit
  if ((bytes & ~allowed) != 0 ||
      (((digits | kLasts) - kFirsts) & kLasts) != kLasts)
    return false;
  x.size = LowestBit(space);
  y.size = LowestBit(space >> kLane);
  x.dot = LowestBit(stop);
  y.dot = LowestBit(stop >> kLane);
  return true;
}

// The powers of ten from 10^0 to 10^-15, each the double nearest to it: a
// token's digits scaled by the digits after its full stop.
constexpr std::array<double, kMostBytes + 1> kInversePowers = {
    1e-0, 1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
    1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

// For each token size and place of the full stop (at the size for none):
// the byte shuffle that drops the stop and right-aligns the rest in 16
// bytes, zeros before them (a byte that selects nothing has its high bit
// set, which x86's shuffle and NEON's TBL both take for 0; a sign, whose
// value the kernels clear, is a leading zero); and the power of ten that
// scales the digits' integer, by the digits after the stop.
struct Layouts {
  static constexpr std::uint8_t kSelectsNothing = 0x80;
  // 32 bytes, so that an entry's place is a shift of its size and stop.
  // (Where no family has kernels, only the portable reader, which needs
  // no layout, reads.)
  struct alignas(2 * kLane) Layout {
    // cppcheck-suppress unusedStructMember
    std::array<std::uint8_t, kLane> shuffle;
    // cppcheck-suppress unusedStructMember
    double scale;
  };
  std::array<std::array<Layout, kMostBytes + 1>, kMostBytes + 1> table{};
  constexpr Layouts() {
    for (unsigned size = 1; size <= kMostBytes; ++size) {
      for (unsigned dot = 0; dot <= size; ++dot) {
        const bool stop = dot < size;
        const unsigned digits = stop ? size - 1 : size;
        const unsigned fraction = stop ? size - 1 - dot : 0;
        for (unsigned lane = 0; lane < kLane; ++lane) {
          const unsigned fromEnd = kLane - 1 - lane;  // 0: the last digit
          table[size][dot].shuffle[lane] = static_cast<std::uint8_t>(
              fromEnd >= digits
                  ? kSelectsNothing
                  : size - 1 - fromEnd - (stop && fromEnd >= fraction ? 1 : 0));
        }
        table[size][dot].scale = kInversePowers[fraction];
      }
    }
  }
  const Layout& Of(const Token& token) const {
    return table[token.size][token.dot];
  }
};
constexpr Layouts kLayouts;

// Whitespace, found with one table lookup and one compare: each byte looks
// up, by its low four bits, the one whitespace byte that has them (' ', or
// '\t' to '\r') or a byte whose low bits differ, and is whitespace where
// it finds itself. (x86's byte shuffle looks up 0 for a byte with its high
// bit set; NEON's looks up by the whole byte, so its kernel keeps only the
// low four bits first: 0xFF then finds 0.) The 16 bytes of the table, once
// for each 16 bytes of the widest vector.
struct Whitespace {
  std::array<std::uint8_t, kBlock> bytes{};
  constexpr Whitespace() {
    constexpr std::uint8_t kNoSpace = 0xFF;  // whose low bits are 15
    constexpr std::array<std::uint8_t, kLane> kByLowBits = {
        ' ',      kNoSpace, kNoSpace, kNoSpace, kNoSpace, kNoSpace,
        kNoSpace, kNoSpace, kNoSpace, '\t',     '\n',     '\v',
        '\f',     '\r',     kNoSpace, 0};
    for (unsigned at = 0; at < kBlock; ++at) bytes[at] = kByLowBits[at % kLane];
  }
};
constexpr Whitespace kWhitespace;

// A value repeated through 64 bytes, for the kernels' constants.
template <class T, T kValue>
struct Repeated {
  static constexpr std::array<T, kBlock / sizeof(T)> kValues = [] {
    std::array<T, kBlock / sizeof(T)> values{};
    for (T& value : values) value = kValue;
    return values;
  }();
};

// The kernels load their constants once a call, through a pointer that
// the compiler cannot see through, as GCC would otherwise build some anew
// for every point, in two or three instructions each, where a load folds
// into the instruction that uses it.
template <class T>
const T* Opaque(const T* p) {
#if defined(__GNUC__)
  asm("" : "+r"(p));  // NOLINT: an empty statement that hides the value
#endif
  return p;
}

// Fills a vector of any width with the first values of an array: a copy,
// which needs no instruction set of its own, and compiles to one load.
template <class Vector, class T>
void Fill(Vector& vector, const T* values) {
  std::memcpy(&vector, Opaque(values), sizeof vector);
}
template <class Vector, class T, T kValue>
void Fill(Vector& vector, Repeated<T, kValue> /*repeated*/) {
  Fill(vector, Repeated<T, kValue>::kValues.data());
}

// The rounding rule. A token's integer is exact (below 2^53), each power of
// ten is off by half an ulp at most, and their product by as much again:
// so the product lies within 2 ulps of the exact value, in the range of
// normal floats, and rounds to the float nearest to it, unless it lies that
// near to a midpoint between two floats. Those few are declined, with a
// margin: the portable reader rounds them exactly. Of the 29 bits of a
// double's fraction that a float has no room for, a midpoint has the first
// set and the rest clear; a double is near one when (bits - kMidpoint +
// kMargin) has at most 2 kMargin in those bits. A multiplication, as a
// division waits far longer.
constexpr std::int64_t kMidpoint = std::int64_t{1} << 28;
constexpr std::int64_t kMargin = 4;  // ulps
constexpr std::int64_t kFractionBits = 2 * kMidpoint - 1;

// A kernel's constants in the vectors of its instruction set: those of
// every kernel's tokens (Set::Vector), the rounding rule's in 64-bit lanes
// (Set::Wide), and what the set's own instructions need (Set::More). The
// types come through Set, as GCC ignores a vector type's attributes in a
// template argument, and says so.
template <class Set>
struct KernelConstants {
  using Vector = typename Set::Vector;
  using Wide = typename Set::Wide;
  Vector whitespace;
  Vector zero;  // '0' in each byte
  Vector nine;
  Vector dot;
  Vector minus;
  Vector plus;
  Vector tens;
  Vector hundreds;  // in the width that the set multiplies pairs in
  Vector tenThousands;
  Wide near;
  Wide fraction;
  Wide margin;
  typename Set::More more;
};

// Fills the constants that every kernel shares; the set fills hundreds
// and its own.
template <class Constants>
void FillShared(Constants& c) {
  Fill(c.whitespace, kWhitespace.bytes.data());
  Fill(c.zero, Repeated<char, '0'>());
  Fill(c.nine, Repeated<char, '9' - '0'>());
  Fill(c.dot, Repeated<char, '.'>());
  Fill(c.minus, Repeated<char, '-'>());
  Fill(c.plus, Repeated<char, '+'>());
  Fill(c.tens, Repeated<std::int16_t, kTensAndOnes>());
  Fill(c.tenThousands, Repeated<std::int32_t, kTenThousandsAndOnes>());
  Fill(c.near, Repeated<std::int64_t, kMidpoint - kMargin>());
  Fill(c.fraction, Repeated<std::int64_t, kFractionBits>());
  Fill(c.margin, Repeated<std::int64_t, 2 * kMargin>());
}

// Which of the values in an instruction set's 64-bit lanes lie clear of
// the midpoints between floats, by the rule above.
template <class Isa, class Doubles, class Constants>
LEGKOZELEBB_INLINE auto ClearOfMidpoints(const Doubles& values,
                                         const Constants& c) {
  return Isa::Above64(Isa::And64(Isa::Subtract64(values, c.near), c.fraction),
                      c.margin);
}

// The step of the kernels that read a point a step (SSE4.2, AVX2, NEON),
// and the pieces of their loop that they share, over an instruction set's
// operations on a point's two 16-byte lanes, the first token's and the
// second's, held as Isa::Lanes: loads, byte subtractions, compares, byte
// shuffles, the bits of the lanes' bytes (Mask, or Classify for all four
// kinds at once), the signs, and the multiply-adds that join a token's
// digits (Integers); then on the two values, in 64-bit lanes: the powers
// of ten (Scales, Multiply), the rounding rule's steps, and the floats'
// store. The operations are plain inline functions of the set's target
// region: an intrinsic cannot be inlined into a template compiled for no
// target, and they are inlined once the loops stand in the set's lambda.
template <class Isa>
struct PointAStep {
  static constexpr unsigned kPointsAStep = 1;

  template <class Constants>
  LEGKOZELEBB_INLINE static unsigned Places(std::uint64_t bits,
                                            std::uint32_t block,
                                            std::uint32_t* out,
                                            const Constants& /*c*/) {
    return PlacesOfBits(bits, block, out);
  }
  template <class Lanes, class Constants>
  LEGKOZELEBB_INLINE static Classes Classify(const Lanes& space,
                                             const Lanes& digit,
                                             const Lanes& dot,
                                             const Lanes& sign,
                                             const Constants& /*c*/) {
    return {Isa::Mask(space), Isa::Mask(digit), Isa::Mask(dot),
            Isa::Mask(sign)};
  }

  // A point, from the lanes at its tokens' starts: 1 where it is plain and
  // away from the midpoints between floats.
  template <class Constants>
  LEGKOZELEBB_INLINE static unsigned ReadStep(const char* p,
                                              const std::uint32_t* starts,
                                              unsigned /*count*/, float* x,
                                              float* y, const Constants& c) {
    const auto lanes = Isa::LoadLanes(p + starts[0], p + starts[1]);
    // '0' to '9' become 0 to 9, and no other byte does.
    const auto values = Isa::Sub(lanes, c.zero);
    const auto digit = Isa::AtMost(values, c.nine);
    const auto sign = Isa::IsSign(lanes, c);
    const Classes classes = Isa::Classify(Isa::IsSpace(lanes, c), digit,
                                          Isa::Equal(lanes, c.dot), sign, c);
    Token tx{};
    Token ty{};
    if (LEGKOZELEBB_RARELY(!FrameTokens(classes, tx, ty))) return 0;
    // The digits' values, right-aligned, the full stop dropped and a sign
    // made 0 (a subtraction that stops at 0: both lie below '0'), joined
    // into integers, and scaled.
    const Layouts::Layout& xLayout = kLayouts.Of(tx);
    const Layouts::Layout& yLayout = kLayouts.Of(ty);
    const auto digits = Isa::Shuffle(
        Isa::SubFloored(lanes, c.zero),
        Isa::LoadLanes(xLayout.shuffle.data(), yLayout.shuffle.data()));
    const auto magnitudes = Isa::Multiply(
        Isa::Integers(digits, c), Isa::Scales(&xLayout.scale, &yLayout.scale));
    if (LEGKOZELEBB_RARELY(!Isa::All64(ClearOfMidpoints<Isa>(magnitudes, c))))
      return 0;
    // Rounding is the same either side of zero, so the sign goes last.
    Isa::StoreFloats(magnitudes, Isa::SignBits(lanes, sign, c), x, y);
    return 1;
  }
};

// A point's two lanes in two vectors, for an instruction set whose vectors
// hold 16 bytes (SSE4.2, NEON): each operation is Ops' on each lane.
template <class Ops>
struct TwoVectors {
  using Vector = typename Ops::Vector;
  struct Lanes {
    Vector x;
    Vector y;
  };
  LEGKOZELEBB_INLINE static Lanes LoadLanes(const void* x, const void* y) {
    return {Ops::Load(x), Ops::Load(y)};
  }
  LEGKOZELEBB_INLINE static Lanes Sub(const Lanes& a, const Vector& b) {
    return {Ops::Sub(a.x, b), Ops::Sub(a.y, b)};
  }
  LEGKOZELEBB_INLINE static Lanes Equal(const Lanes& a, const Vector& b) {
    return {Ops::Equal(a.x, b), Ops::Equal(a.y, b)};
  }
  LEGKOZELEBB_INLINE static Lanes AtMost(const Lanes& a, const Vector& b) {
    return {Ops::AtMost(a.x, b), Ops::AtMost(a.y, b)};
  }
  LEGKOZELEBB_INLINE static Lanes SubFloored(const Lanes& a, const Vector& b) {
    return {Ops::SubFloored(a.x, b), Ops::SubFloored(a.y, b)};
  }
  LEGKOZELEBB_INLINE static Lanes Shuffle(const Lanes& a, const Lanes& b) {
    return {Ops::Shuffle(a.x, b.x), Ops::Shuffle(a.y, b.y)};
  }
  template <class Constants>
  LEGKOZELEBB_INLINE static Lanes IsSign(const Lanes& a, const Constants& c) {
    return {Ops::IsSign(a.x, c), Ops::IsSign(a.y, c)};
  }
  template <class Constants>
  LEGKOZELEBB_INLINE static Lanes IsSpace(const Lanes& a, const Constants& c) {
    return {Ops::IsSpace(a.x, c), Ops::IsSpace(a.y, c)};
  }
  LEGKOZELEBB_INLINE static std::uint32_t Mask(const Lanes& a) {
    return Ops::Mask(a.x) | Ops::Mask(a.y) << kLane;
  }
  // A block's whitespace, a vector at a time.
  template <class Constants>
  LEGKOZELEBB_INLINE static std::uint64_t Spaces(const char* p,
                                                 const Constants& c) {
    std::uint64_t space = 0;
    for (unsigned at = 0; at < kBlock; at += kLane)
      space |= std::uint64_t{Ops::Mask(Ops::IsSpace(Ops::Load(p + at), c))}
               << at;
    return space;
  }
};

// The text of a point's two prompts held in the vectors of an instruction
// set (Isa::TextIsa), as many as hold the longest (and so a copy writes up
// to PromptPair::kCopy bytes); a C array, as GCC would ignore a vector
// type's attributes in std::array's template argument. The shared templates
// pass a vector of 32 or 64 bytes by reference or in a struct, never bare:
// passed bare between functions of different targets, it has another ABI,
// which GCC warns of and clang refuses.
template <class Isa>
struct Text {
  using Vector = typename Isa::Vector;
  static constexpr std::size_t kParts =
      (kPointPromptsMost + sizeof(Vector) - 1) / sizeof(Vector);
  static_assert(kParts * sizeof(Vector) <= PromptPair::kCopy,
                "a text outgrows PromptPair::kCopy");
  Vector parts[kParts];  // NOLINT(*-avoid-c-arrays)

  LEGKOZELEBB_INLINE static Text Load(const char* p) {
    Text text;
    for (std::size_t k = 0; k < kParts; ++k)
      Isa::Load(p + k * sizeof(Vector), text.parts[k]);
    return text;
  }
  LEGKOZELEBB_INLINE void Store(char* p) const {
    for (std::size_t k = 0; k < kParts; ++k)
      Isa::Store(parts[k], p + k * sizeof(Vector));
  }
  // Adds the other text's bytes to this one's, each to each: they are
  // small, and no byte carries into the next.
  LEGKOZELEBB_INLINE void Add(const Text& other) {
    for (std::size_t k = 0; k < kParts; ++k)
      Isa::AddBytes(parts[k], other.parts[k]);
  }
};

// The loop that reads points, for an instruction set: indexes the starts of
// the tokens a round of blocks at a time, then reads Isa::kPointsAStep
// points a step while a step's points are there and plain, and stops at
// the first point that is not, or when `most` are read. An Isa has the
// kernel's constants (SetUp), the whitespace of a block, a bit a byte
// (Spaces), the places of a block's starts (Places), and ReadStep, which
// reads up to a step's points and says how many, from the first on, it
// could.
template <class Isa>
LEGKOZELEBB_INLINE std::size_t ReadPointsWith(const char* p, const char* end,
                                              float* x, float* y,
                                              std::size_t most,
                                              const char** stop) {
  constexpr unsigned kStep = Isa::kPointsAStep;
  // Blocks that start before the end; the NUL bytes after it end every
  // token.
  const auto bytes = static_cast<std::uint32_t>(end - p);
  typename Isa::Constants c;
  Isa::SetUp(c);
  Starts starts;
  std::size_t k = 0;
  std::uint32_t last = 0;  // the start of the last point's second token
  for (bool plain = true; plain && k < most;) {
    starts.NextRound();
    while (starts.Wants(bytes))
      starts.Add(Isa::Places(starts.In(Isa::Spaces(p + starts.Block(), c)),
                             starts.Block(), starts.NextFree(), c));
    // Whole steps. Where each begins follows from the count of steps, not
    // from how many points the last one read, so that no step's loads wait
    // for the step before.
    const std::uint32_t* const from = starts.Next();
    const std::size_t steps =
        std::min<std::size_t>(starts.Left() / (2 * kStep), (most - k) / kStep);
    std::size_t step = 0;
    unsigned partial = 0;  // the points of a step that was not all plain
    float* xs = x + k;
    float* ys = y + k;
    for (; step < steps; ++step, xs += kStep, ys += kStep) {
      const unsigned got = Isa::ReadStep(
          p, from + std::size_t{2} * kStep * step, kStep, xs, ys, c);
      if (LEGKOZELEBB_RARELY(got != kStep)) {
        partial = got;
        break;
      }
    }
    std::size_t taken = kStep * step + partial;
    plain = step == steps;
    const std::size_t indexed = starts.Left() / 2 - taken;
    // The last points, fewer than a step's.
    if (plain && (indexed >= most - k - taken || starts.Block() >= bytes)) {
      const auto count =
          static_cast<unsigned>(std::min(indexed, most - k - taken));
      if (count > 0)
        taken += Isa::ReadStep(p, from + 2 * taken, count, x + k + taken,
                               y + k + taken, c);
      plain = false;  // nothing more to read here
    }
    if (taken > 0) last = from[2 * taken - 1];
    starts.Take(static_cast<unsigned>(taken));
    k += taken;
  }
  // After the last point taken: its second token is no longer than its
  // lane, and ends with whitespace.
  const char* after = p;
  if (k > 0) {
    after = p + last;
    while (!IsSpace(*after)) ++after;
  }
  *stop = after;
  return k;
}

// The loop that writes prompts, for an instruction set: from a point whose
// number ends in 0, ten points at a time from the text held in registers,
// the units of both numbers added there after each point and the tens
// after each ten; one at a time elsewhere.
template <class Isa>
LEGKOZELEBB_INLINE std::size_t WritePromptsWith(PromptPair& prompts, char* at,
                                                std::size_t count) {
  using Prompts = Text<typename Isa::TextIsa>;
  constexpr std::size_t kRunOfTen = 10;
  char* out = at;
  while (count > 0) {
    const std::size_t size = prompts.Size();
    if (!prompts.AtTen() || count < kRunOfTen) {
      Prompts::Load(prompts.Text()).Store(out);
      out += size;
      prompts.Set(prompts.Point() + 1);
      --count;
      continue;
    }
    const std::size_t run =
        std::min(prompts.TensBeforeCarry(), count / kRunOfTen);
    const Prompts units = Prompts::Load(prompts.Units());
    const Prompts tens = Prompts::Load(prompts.Tens());
    Prompts ten = Prompts::Load(prompts.Text());
    for (std::size_t done = 0;;) {
      Prompts point = ten;
      for (std::size_t k = 0; k < kRunOfTen; ++k) {
        point.Store(out);
        out += size;
        point.Add(units);
      }
      if (++done == run) break;
      ten.Add(tens);
    }
    prompts.Set(prompts.Point() + static_cast<std::int32_t>(kRunOfTen * run));
    count -= kRunOfTen * run;
  }
  return static_cast<std::size_t>(out - at);
}

// The loop that passes over the points that lie farther than `min`, for an
// instruction set: Isa::kDoubles points twice at a time, Isa::NotAbove
// saying which of them do not, in Isa::kBitsAPoint bits each, the first
// point's lowest; the last few one at a time.
template <class Isa>
LEGKOZELEBB_INLINE std::size_t FartherWith(const float* x, const float* y,
                                           std::size_t count, double min) {
  constexpr std::size_t kWidth = Isa::kDoubles;
  constexpr unsigned kBits = Isa::kBitsAPoint;
  static_assert(2 * kWidth * kBits <= kBlock, "two masks fill a word");
  std::size_t k = 0;
  for (; k + 2 * kWidth <= count; k += 2 * kWidth) {
    const std::uint64_t near =
        Isa::NotAbove(x + k, y + k, min) |
        std::uint64_t{Isa::NotAbove(x + k + kWidth, y + k + kWidth, min)}
            << kWidth * kBits;
    if (near != 0) return k + LowestBit(near) / kBits;
  }
  for (; k < count; ++k)
    if (static_cast<double>(x[k]) * x[k] + static_cast<double>(y[k]) * y[k] <=
        min)
      return k;
  return count;
}

// The three loops as one overload set, so that one lambda, written in an
// instruction set's target region, instantiates all three there: the
// lambda's instances take its target, and these are inlined into them.
template <class Isa>
struct Loops {
  LEGKOZELEBB_INLINE static std::size_t Run(const char* p, const char* end,
                                            float* x, float* y,
                                            std::size_t most,
                                            const char** stop) {
    return ReadPointsWith<Isa>(p, end, x, y, most, stop);
  }
  LEGKOZELEBB_INLINE static std::size_t Run(PromptPair* prompts, char* at,
                                            std::size_t count) {
    return WritePromptsWith<Isa>(*prompts, at, count);
  }
  LEGKOZELEBB_INLINE static std::size_t Run(const float* x, const float* y,
                                            std::size_t count, double min) {
    return FartherWith<Isa>(x, y, count, min);
  }
};

// The lambda that instantiates the three loops for the Isa of the
// namespace where it stands, written in that namespace's target region: a
// lambda's instances take the target of the region that it stands in.
// Each instruction set's namespace ends with it.
#define LEGKOZELEBB_LOOPS_FOR_ISA                     \
  constexpr auto kInstances = [](auto... arguments) { \
    return Loops<Isa>::Run(arguments...);             \
  }

// The features of a target text, "avx2,bmi,bmi2,...", as bits of their
// places in a family's table of features. A name not in the table stops
// the build: its feature would go unchecked.
template <std::size_t kCount, class Feature>
constexpr std::uint32_t Needs(const std::array<Feature, kCount>& features,
                              const char* target) {
  std::uint32_t needs = 0;
  for (const char* name = target; *name != '\0';) {
    std::size_t size = 0;
    while (name[size] != '\0' && name[size] != ',') ++size;
    bool known = false;
    for (std::size_t place = 0; place < kCount; ++place) {
      const char* const feature = features[place].name;
      std::size_t same = 0;
      while (same < size && feature[same] == name[same]) ++same;
      if (same == size && feature[size] == '\0') {
        needs |= std::uint32_t{1} << place;
        known = true;
      }
    }
    if (!known) throw std::logic_error("a target feature not in the table");
    name += name[size] == ',' ? size + 1 : size;
  }
  return needs;
}

// A kernel's row in a table: its name, the features it needs, and its
// loops, from the lambda that instantiates them for its instruction set.
template <class Instances>
constexpr Kernel Row(const char* name, std::uint32_t needs,
                     Instances instances) {
  return {name, needs, instances, instances, instances};
}

// The portable reader as a kernel, the last row of every table, which any
// processor runs: whole plain points read with the one-pass reader that
// the dialogue reads a value with, their prompts written by the shared loop
// from a text held in words of 64 bits, and the points farther than the
// nearest so far passed over by the shared loop a point at a time. It
// declines what the one-pass reader declines, and the dialogue then reads
// that value by value.
namespace portable {

struct Isa {
  using Vector = std::uint64_t;
  using TextIsa = Isa;
  static void Load(const char* p, Vector& v) { std::memcpy(&v, p, sizeof v); }
  static void Store(const Vector& v, char* p) { std::memcpy(p, &v, sizeof v); }
  // No byte carries into the next, in either byte order: each is a digit
  // that the run of ten points leaves at 9 at the most.
  static void AddBytes(Vector& v, const Vector& other) { v += other; }
  static constexpr std::size_t kDoubles = 1;
  static constexpr unsigned kBitsAPoint = 1;
  static std::uint32_t NotAbove(const float* x, const float* y, double min) {
    return static_cast<double>(*x) * *x + static_cast<double>(*y) * *y <= min
               ? 1
               : 0;
  }
};

std::size_t ReadPoints(const char* p, const char* /*end*/, float* x, float* y,
                       std::size_t most, const char** stop) {
  std::size_t taken = 0;
  for (; taken < most; ++taken) {
    const char* q = p;
    while (IsSpace(*q)) ++q;  // the NUL after the chunk stops this
    q = ReadPlainDecimal(q, x[taken]);
    if (q == nullptr) break;
    while (IsSpace(*q)) ++q;
    q = ReadPlainDecimal(q, y[taken]);
    if (q == nullptr) break;
    p = q;
  }
  *stop = p;
  return taken;
}

// The shared loops for the prompts and the search; the lambda's reading
// overload is never made, as ReadPoints stands in its place.
LEGKOZELEBB_LOOPS_FOR_ISA;

}  // namespace portable

// The portable reader's row: it needs no feature.
constexpr Kernel kPortable = {"portable", 0, portable::ReadPoints,
                              portable::kInstances, portable::kInstances};

}  // namespace

#if defined(LEGKOZELEBB_X86_KERNELS)

// ---------------------------------------------------------------------------
// x86-64: SSE4.2, AVX2 and AVX-512, each where cpuid says the processor has
// it and the system saves its registers.
// ---------------------------------------------------------------------------

// A target region: the functions written between LEGKOZELEBB_BEGIN_TARGET
// and LEGKOZELEBB_END_TARGET, lambdas included, are compiled for the
// instruction sets that the target text names, and run only where the
// processor has them. A template's instances take the target of the place
// where the template is written, not of the place where it is used: the
// shared loops, written outside, are inlined into functions written
// inside. MSVC compiles every intrinsic anywhere.
#define LEGKOZELEBB_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define LEGKOZELEBB_BEGIN_TARGET(isa) \
  LEGKOZELEBB_PRAGMA(                 \
      clang attribute push(__attribute__((target(isa))), apply_to = function))
#define LEGKOZELEBB_END_TARGET LEGKOZELEBB_PRAGMA(clang attribute pop)
#elif defined(__GNUC__)
#define LEGKOZELEBB_BEGIN_TARGET(isa) \
  LEGKOZELEBB_PRAGMA(GCC push_options) LEGKOZELEBB_PRAGMA(GCC target(isa))
#define LEGKOZELEBB_END_TARGET LEGKOZELEBB_PRAGMA(GCC pop_options)
#else
#define LEGKOZELEBB_BEGIN_TARGET(isa)
#define LEGKOZELEBB_END_TARGET
#endif

// The target texts, each one string: the region compiles with it, and the
// table of kernels reads a kernel's needs from it. Every processor with a
// kernel has SSE4.2 and POPCNT, so the pieces that all kernels share are
// compiled for those.
#define LEGKOZELEBB_SSE42 "sse4.2,popcnt"
#define LEGKOZELEBB_AVX2 "avx2,bmi,bmi2,sse4.2,popcnt"
#define LEGKOZELEBB_AVX512                                                  \
  "avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi,avx512vbmi2,avx512bitalg," \
  "bmi,bmi2,sse4.2,popcnt"

namespace {

// What the system must save for a feature's registers (XCR0): SSE's and
// AVX's, and for AVX-512 also its mask registers and the upper halves and
// upper 16 of its vectors.
constexpr std::uint64_t kAvxState = 0x6;
constexpr std::uint64_t kAvx512State = 0xE6;

// The processor features that a kernel may need: the name that target
// texts give each, where cpuid tells of it (a bit of leaf 1's ecx, or of
// leaf 7's ebx or ecx), and the registers that the system must save for it.
// A feature's bit in a kernel's needs is its place here.
struct Feature {
  enum Word { kLeaf1Ecx, kLeaf7Ebx, kLeaf7Ecx };
  const char* name;
  Word word;
  unsigned bit;
  std::uint64_t state;
};
constexpr std::array<Feature, 12> kFeatures = {{
    {"sse4.2", Feature::kLeaf1Ecx, 20, 0},
    {"popcnt", Feature::kLeaf1Ecx, 23, 0},
    {"bmi", Feature::kLeaf7Ebx, 3, 0},
    {"bmi2", Feature::kLeaf7Ebx, 8, 0},
    {"avx2", Feature::kLeaf7Ebx, 5, kAvxState},
    {"avx512f", Feature::kLeaf7Ebx, 16, kAvx512State},
    {"avx512dq", Feature::kLeaf7Ebx, 17, kAvx512State},
    {"avx512bw", Feature::kLeaf7Ebx, 30, kAvx512State},
    {"avx512vl", Feature::kLeaf7Ebx, 31, kAvx512State},
    {"avx512vbmi", Feature::kLeaf7Ecx, 1, kAvx512State},
    {"avx512vbmi2", Feature::kLeaf7Ecx, 6, kAvx512State},
    {"avx512bitalg", Feature::kLeaf7Ecx, 12, kAvx512State},
}};

// The first eight digits' weight, as a double in each lane of two.
constexpr std::array<double, 2> kEightDigitsScale = {1e8, 1e8};
constexpr std::int32_t kHundredsAndOnes = 0x00010064;  // 16 bits: 100 and 1

// What SSE4.2's and AVX2's steps need beyond the shared constants.
struct X86More {
  __m128d eightDigits;
};

}  // namespace

// What every x86 kernel shares: 16-byte loads; and what SSE4.2 and AVX2 do
// alike with a point's two values, in 64-bit lanes.
LEGKOZELEBB_BEGIN_TARGET(LEGKOZELEBB_SSE42)
namespace {

inline __m128i Load16(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

struct X86Values {
  template <class Constants>
  static void SetUp(Constants& c) {
    FillShared(c);
    Fill(c.hundreds, Repeated<std::int32_t, kHundredsAndOnes>());
    Fill(c.more.eightDigits, kEightDigitsScale.data());
  }
  // Two tokens' integers, exact, from four 32-bit elements: the first
  // eight digits of each, then the last eight of each.
  static __m128d Join(__m128i eights, const X86More& more) {
    const __m128d high = _mm_cvtepi32_pd(eights);
    const __m128d low = _mm_cvtepi32_pd(_mm_unpackhi_epi64(eights, eights));
    return _mm_add_pd(_mm_mul_pd(high, more.eightDigits), low);
  }
  static __m128d Scales(const double* x, const double* y) {
    return _mm_setr_pd(*x, *y);
  }
  static __m128d Multiply(__m128d a, __m128d b) { return _mm_mul_pd(a, b); }
  static __m128i Subtract64(__m128d a, __m128i b) {
    return _mm_sub_epi64(_mm_castpd_si128(a), b);
  }
  static __m128i And64(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
  static __m128i Above64(__m128i a, __m128i b) { return _mm_cmpgt_epi64(a, b); }
  static bool All64(__m128i a) {
    return _mm_movemask_pd(_mm_castsi128_pd(a)) == 3;
  }
  // The sign bits of a point's two floats, from the lanes' bytes that are
  // '-', all ones: a shift leaves the lowest bit of each first byte.
  static __m128i Signs(__m128i xMinus, __m128i yMinus) {
    constexpr int kSignBit = 31;  // of a float
    return _mm_slli_epi32(_mm_unpacklo_epi32(xMinus, yMinus), kSignBit);
  }
  static void StoreFloats(__m128d values, __m128i signs, float* x, float* y) {
    const __m128 floats =
        _mm_xor_ps(_mm_cvtpd_ps(values), _mm_castsi128_ps(signs));
    *x = _mm_cvtss_f32(floats);
    *y = _mm_cvtss_f32(_mm_movehdup_ps(floats));
  }
};

}  // namespace
LEGKOZELEBB_END_TARGET

// SSE4.2 (with SSSE3's byte shuffle): 16 bytes a vector, a token's lane
// each, a point a step.
LEGKOZELEBB_BEGIN_TARGET(LEGKOZELEBB_SSE42)
namespace {
namespace sse42 {

// Its operations on one lane; TwoVectors makes them a point's.
struct Ops {
  using Vector = __m128i;
  static __m128i Load(const void* p) { return Load16(p); }
  static __m128i Sub(__m128i a, __m128i b) { return _mm_sub_epi8(a, b); }
  static __m128i Equal(__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }
  // Unsigned, by the maximum, as the vector units compare only for
  // equality and signed order.
  static __m128i AtMost(__m128i a, __m128i b) {
    return _mm_cmpeq_epi8(_mm_max_epu8(a, b), b);
  }
  template <class Constants>
  static __m128i IsSign(__m128i v, const Constants& c) {
    return _mm_or_si128(_mm_cmpeq_epi8(v, c.minus), _mm_cmpeq_epi8(v, c.plus));
  }
  static __m128i SubFloored(__m128i a, __m128i b) {
    return _mm_subs_epu8(a, b);
  }
  static __m128i Shuffle(__m128i a, __m128i b) {
    return _mm_shuffle_epi8(a, b);
  }
  template <class Constants>
  static __m128i IsSpace(__m128i v, const Constants& c) {
    return _mm_cmpeq_epi8(_mm_shuffle_epi8(c.whitespace, v), v);
  }
  static std::uint32_t Mask(__m128i a) {
    return static_cast<std::uint16_t>(_mm_movemask_epi8(a));
  }
};

struct Isa : TwoVectors<Ops>, X86Values, PointAStep<Isa> {
  using Wide = __m128i;
  using More = X86More;
  using Constants = KernelConstants<Isa>;
  using TextIsa = Isa;
  static void Load(const char* p, __m128i& v) { v = Load16(p); }
  static void Store(const __m128i& v, char* p) {
    _mm_storeu_si128(static_cast<__m128i*>(static_cast<void*>(p)), v);
  }
  static void AddBytes(__m128i& v, const __m128i& other) {
    v = _mm_add_epi8(v, other);
  }

  // Pairs, then fours, a multiply-add each, in each lane; both lanes'
  // fours packed, and each two joined by one more.
  static __m128i Fours(__m128i digits, const Constants& c) {
    return _mm_madd_epi16(_mm_maddubs_epi16(digits, c.tens), c.hundreds);
  }
  static __m128d Integers(const Lanes& digits, const Constants& c) {
    const __m128i fours =
        _mm_packus_epi32(Fours(digits.x, c), Fours(digits.y, c));
    return Join(_mm_shuffle_epi32(_mm_madd_epi16(fours, c.tenThousands),
                                  _MM_SHUFFLE(3, 1, 2, 0)),
                c.more);
  }
  // From IsSign's compares for '-', which the compiler makes once.
  static __m128i SignBits(const Lanes& lanes, const Lanes& /*sign*/,
                          const Constants& c) {
    return Signs(_mm_cmpeq_epi8(lanes.x, c.minus),
                 _mm_cmpeq_epi8(lanes.y, c.minus));
  }

  // Which of two points' squared distances are not above `min`, a bit
  // each.
  static constexpr std::size_t kDoubles = 2;
  static constexpr unsigned kBitsAPoint = 1;
  static std::uint32_t NotAbove(const float* x, const float* y, double min) {
    // Two floats in one load of 64 bits.
    const __m128d xs = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(
        static_cast<const __m128i*>(static_cast<const void*>(x)))));
    const __m128d ys = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(
        static_cast<const __m128i*>(static_cast<const void*>(y)))));
    const __m128d keys = _mm_add_pd(_mm_mul_pd(xs, xs), _mm_mul_pd(ys, ys));
    return static_cast<std::uint32_t>(
        _mm_movemask_pd(_mm_cmple_pd(keys, _mm_set1_pd(min))));
  }
};

LEGKOZELEBB_LOOPS_FOR_ISA;

}  // namespace sse42
}  // namespace
LEGKOZELEBB_END_TARGET

// AVX2: 32 bytes a vector, so both of a point's lanes in one, and a block
// in two; a point a step. Every processor with AVX2 has BMI1, whose TZCNT
// the bit scans compile to, and BMI2, whose shifts (SHLX, SHRX) take their
// count from any register. A vector passed between the shared templates
// and these functions stands in a struct (Lanes) or behind a reference: a
// 32-byte vector passed bare between functions of different targets has
// another ABI, which GCC warns of and clang refuses.
LEGKOZELEBB_BEGIN_TARGET(LEGKOZELEBB_AVX2)
namespace {
namespace avx2 {

struct Isa : X86Values, PointAStep<Isa> {
  using Vector = __m256i;
  using Wide = __m128i;
  using More = X86More;
  using Constants = KernelConstants<Isa>;
  using TextIsa = Isa;
  struct Lanes {
    __m256i v;
  };
  static Lanes LoadLanes(const void* x, const void* y) {
    return {_mm256_inserti128_si256(_mm256_castsi128_si256(Load16(x)),
                                    Load16(y), 1)};
  }
  static Lanes LoadRun(const char* p) {
    return {_mm256_loadu_si256(
        static_cast<const __m256i*>(static_cast<const void*>(p)))};
  }
  // A block's whitespace, from its two halves.
  static std::uint64_t Spaces(const char* p, const Constants& c) {
    constexpr std::size_t kHalfBlock = kBlock / 2;
    return Mask(IsSpace(LoadRun(p), c)) |
           std::uint64_t{Mask(IsSpace(LoadRun(p + kHalfBlock), c))}
               << kHalfBlock;
  }
  static Lanes Sub(const Lanes& a, const __m256i& b) {
    return {_mm256_sub_epi8(a.v, b)};
  }
  static Lanes Equal(const Lanes& a, const __m256i& b) {
    return {_mm256_cmpeq_epi8(a.v, b)};
  }
  // As SSE4.2 compares.
  static Lanes AtMost(const Lanes& a, const __m256i& b) {
    return {_mm256_cmpeq_epi8(_mm256_max_epu8(a.v, b), b)};
  }
  static Lanes IsSign(const Lanes& a, const Constants& c) {
    return {_mm256_or_si256(_mm256_cmpeq_epi8(a.v, c.minus),
                            _mm256_cmpeq_epi8(a.v, c.plus))};
  }
  static Lanes SubFloored(const Lanes& a, const __m256i& b) {
    return {_mm256_subs_epu8(a.v, b)};
  }
  static Lanes Shuffle(const Lanes& a, const Lanes& b) {
    return {_mm256_shuffle_epi8(a.v, b.v)};
  }
  static Lanes IsSpace(const Lanes& a, const Constants& c) {
    return {_mm256_cmpeq_epi8(_mm256_shuffle_epi8(c.whitespace, a.v), a.v)};
  }
  static std::uint32_t Mask(const Lanes& a) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(a.v));
  }
  static void Load(const char* p, __m256i& v) { v = LoadRun(p).v; }
  static void Store(const __m256i& v, char* p) {
    _mm256_storeu_si256(static_cast<__m256i*>(static_cast<void*>(p)), v);
  }
  static void AddBytes(__m256i& v, const __m256i& other) {
    v = _mm256_add_epi8(v, other);
  }

  // Pairs, fours and eights, a multiply-add each, for both lanes at once.
  static __m128d Integers(const Lanes& digits, const Constants& c) {
    const __m256i fours =
        _mm256_madd_epi16(_mm256_maddubs_epi16(digits.v, c.tens), c.hundreds);
    const __m256i eights =
        _mm256_madd_epi16(_mm256_packus_epi32(fours, fours), c.tenThousands);
    return Join(_mm_unpacklo_epi32(_mm256_castsi256_si128(eights),
                                   _mm256_extracti128_si256(eights, 1)),
                c.more);
  }
  // As SSE4.2's, from IsSign's compare for '-'.
  static __m128i SignBits(const Lanes& lanes, const Lanes& /*sign*/,
                          const Constants& c) {
    const __m256i minus = _mm256_cmpeq_epi8(lanes.v, c.minus);
    return Signs(_mm256_castsi256_si128(minus),
                 _mm256_extracti128_si256(minus, 1));
  }

  // Which of four points' squared distances are not above `min`, a bit
  // each.
  static constexpr std::size_t kDoubles = 4;
  static constexpr unsigned kBitsAPoint = 1;
  static std::uint32_t NotAbove(const float* x, const float* y, double min) {
    const __m256d xs = _mm256_cvtps_pd(_mm_loadu_ps(x));
    const __m256d ys = _mm256_cvtps_pd(_mm_loadu_ps(y));
    return static_cast<std::uint32_t>(_mm256_movemask_pd(_mm256_cmp_pd(
        _mm256_add_pd(_mm256_mul_pd(xs, xs), _mm256_mul_pd(ys, ys)),
        _mm256_set1_pd(min), _CMP_LE_OQ)));
  }
};

LEGKOZELEBB_LOOPS_FOR_ISA;

}  // namespace avx2
}  // namespace
LEGKOZELEBB_END_TARGET

// GCC 12's headers start many AVX-512 intrinsics from an undefined vector,
// which its own uninitialized-use warning then reports (fixed in GCC 13).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// AVX-512: 64 bytes a vector, compared straight into a bit mask, so a
// block in one, the places of its starts packed with one compress (VBMI2);
// and four points a step: their eight tokens in two vectors, a token a
// 16-byte lane, the checks, sizes and full stops of all eight worked out
// at once in 16-bit elements (BITALG counts their bits), each token's
// shuffle made from its size and full stop (VBMI moves bytes across
// lanes), and the eight values converted together (DQ). That step is
// another algorithm than the shared one-point step, kept for its speed:
// the shared step with this block index took 1.09 times its time over
// five million points. It shares the constants and the rounding rule.
LEGKOZELEBB_BEGIN_TARGET(LEGKOZELEBB_AVX512)
namespace {
namespace avx512 {

constexpr unsigned kPoints = 4;  // a step
constexpr unsigned kTokens = 2 * kPoints;

// The constants that are not repeated values: the bytes 0 to 63, each its
// own place; in each lane the bytes 0 to 15; for each of the two vectors
// of a step, the byte of the 16-bit elements that each lane reads: of its
// token's element, the low byte, or the high; the tokens' integers, which
// lie in the even 64-bit elements of two vectors, gathered into one; and
// the floats of a step, x0 y0 x1 y1 ..., put in order, the four x first.
struct Tables {
  std::array<std::uint8_t, kBlock> places{};
  std::array<std::uint8_t, kBlock> inLane{};
  std::array<std::array<std::uint8_t, kBlock>, 2> lowBytes{};
  std::array<std::array<std::uint8_t, kBlock>, 2> highBytes{};
  std::array<std::int64_t, kTokens> gather{};
  std::array<std::int32_t, kTokens> order{};
  constexpr Tables() {
    for (unsigned at = 0; at < kBlock; ++at) {
      places[at] = static_cast<std::uint8_t>(at);
      inLane[at] = static_cast<std::uint8_t>(at % kLane);
      for (unsigned half = 0; half < 2; ++half) {
        const unsigned token = half * kPoints + at / kLane;
        lowBytes[half][at] = static_cast<std::uint8_t>(2 * token);
        highBytes[half][at] = static_cast<std::uint8_t>(2 * token + 1);
      }
    }
    for (unsigned token = 0; token < kTokens; ++token) {
      gather[token] = static_cast<std::int64_t>(token) * 2;
      order[token] = static_cast<std::int32_t>(
          token < kPoints ? 2 * token : 2 * (token - kPoints) + 1);
    }
  }
};
constexpr Tables kTables;

// The constants above, beside the shared ones.
struct More {
  __m512i places;
  __m512i inLane;
  __m512i lowBytes[2];   // NOLINT(*-avoid-c-arrays): as in Text
  __m512i highBytes[2];  // NOLINT(*-avoid-c-arrays)
  __m512i eightDigits;
  __m512i gather;
  __m512d powersLow;
  __m512d powersHigh;
  __m512i signBit;
  __m256i order;
  __m128i one;  // in each 16-bit element
  __m128i sixteen;
  __m128i lowByte;
};
struct Set {
  using Vector = __m512i;
  using Wide = __m512i;
  using More = avx512::More;
};
using Constants = KernelConstants<Set>;

// The rounding rule's values, between the shared template and the steps
// below: a 64-byte vector passed bare would change the ABI (as in AVX2's).
struct Wide {
  __m512i v;
};

inline __m512i Load64(const void* p) { return _mm512_loadu_si512(p); }

// The 16-byte lanes at four starts.
inline __m512i Load16Four(const char* p, const std::uint32_t* starts) {
  const __m256i low = _mm256_inserti128_si256(
      _mm256_castsi128_si256(Load16(p + starts[0])), Load16(p + starts[1]), 1);
  const __m256i high = _mm256_inserti128_si256(
      _mm256_castsi128_si256(Load16(p + starts[2])), Load16(p + starts[3]), 1);
  return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
}

// Two vectors' masks of 64 bytes as eight 16-bit elements, a token's each.
inline __m128i Elements(__mmask64 first, __mmask64 second) {
  return _mm_insert_epi64(_mm_cvtsi64_si128(static_cast<long long>(first)),
                          static_cast<long long>(second), 1);
}

// A step's two vectors: their bytes as digit values (0 to 9 for a digit),
// and their masks.
struct Half {
  __m512i values;
  __mmask64 digit;
  __mmask64 space;
  __mmask64 dot;
  __mmask64 sign;
  __mmask64 minus;
};

inline Half Classify(__m512i v, const Constants& c) {
  Half half{};
  // '0' to '9' become 0 to 9, and no other byte does.
  half.values = _mm512_xor_si512(v, c.zero);
  half.digit = _mm512_cmple_epu8_mask(half.values, c.nine);
  half.space = _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(c.whitespace, v), v);
  half.dot = _mm512_cmpeq_epi8_mask(v, c.dot);
  half.minus = _mm512_cmpeq_epi8_mask(v, c.minus);
  half.sign = half.minus | _mm512_cmpeq_epi8_mask(v, c.plus);
  return half;
}

// Four tokens' integers in the even 64-bit elements: the digit values
// shuffled into place, each lane's by its token's element of `shifts`
// (low byte: its size less 16; high byte: how many of the output's bytes
// lie before its full stop, 0 for none), then joined as the portable
// reader's eight digits at a time.
inline __m512i Integers(const Half& half, __m512i shifts, unsigned which,
                        const Constants& c) {
  // Output byte j takes byte j + size - 16 of its lane, and one before
  // that where it lies before the full stop; a negative place selects 0.
  const __m512i low = _mm512_permutexvar_epi8(c.more.lowBytes[which], shifts);
  const __m512i high = _mm512_permutexvar_epi8(c.more.highBytes[which], shifts);
  const __m512i from = _mm512_add_epi8(
      _mm512_add_epi8(c.more.inLane, low),
      _mm512_movm_epi8(_mm512_cmplt_epu8_mask(c.more.inLane, high)));
  const __m512i digits =
      _mm512_shuffle_epi8(_mm512_maskz_mov_epi8(half.digit, half.values), from);
  const __m512i fours =
      _mm512_madd_epi16(_mm512_maddubs_epi16(digits, c.tens), c.hundreds);
  const __m512i eights =
      _mm512_madd_epi16(_mm512_packus_epi32(fours, fours), c.tenThousands);
  return _mm512_add_epi64(_mm512_mul_epu32(eights, c.more.eightDigits),
                          _mm512_srli_epi64(eights, kHalfWord));
}

struct Isa {
  static constexpr unsigned kPointsAStep = kPoints;
  using Constants = avx512::Constants;
  using Vector = __m512i;
  // The prompts' text in AVX2's vectors: three of 32 bytes hold it, where
  // two of 64 would copy 128 bytes a point.
  using TextIsa = avx2::Isa;

  static void SetUp(Constants& c) {
    const Tables* const tables = Opaque(&kTables);
    FillShared(c);
    Fill(c.hundreds, Repeated<std::int32_t, kHundredsAndOnes>());
    Fill(c.more.places, tables->places.data());
    Fill(c.more.inLane, tables->inLane.data());
    for (unsigned half = 0; half < 2; ++half) {
      Fill(c.more.lowBytes[half], tables->lowBytes[half].data());
      Fill(c.more.highBytes[half], tables->highBytes[half].data());
    }
    Fill(c.more.eightDigits, Repeated<std::int64_t, kEightDigits>());
    Fill(c.more.gather, tables->gather.data());
    Fill(c.more.powersLow, kInversePowers.data());
    Fill(c.more.powersHigh, kInversePowers.data() + kTokens);
    Fill(c.more.signBit,
         Repeated<std::int64_t, std::numeric_limits<std::int64_t>::min()>());
    Fill(c.more.order, tables->order.data());
    Fill(c.more.one, Repeated<std::int16_t, 1>());
    Fill(c.more.sixteen, Repeated<std::int16_t, kLane>());
    Fill(c.more.lowByte,
         Repeated<std::int16_t, std::numeric_limits<std::uint8_t>::max()>());
  }

  static std::uint64_t Spaces(const char* p, const Constants& c) {
    const __m512i v = Load64(p);
    return _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(c.whitespace, v), v);
  }

  // The places of the set bits packed as bytes, then widened to 32 bits,
  // 16 at a time: the first 16 whether there are so many or not.
  static unsigned Places(std::uint64_t bits, std::uint32_t block,
                         std::uint32_t* out, const Constants& c) {
    constexpr unsigned kAtOnce = 16;
    const __m512i base = _mm512_set1_epi32(static_cast<int>(block));
    __m512i places = _mm512_maskz_compress_epi8(bits, c.more.places);
    const unsigned count = CountBits(bits);
    for (unsigned at = 0;;) {
      _mm512_storeu_si512(
          out + at,
          _mm512_add_epi32(_mm512_cvtepu8_epi32(_mm512_castsi512_si128(places)),
                           base));
      at += kAtOnce;
      if (at >= count) break;
      places = _mm512_alignr_epi32(places, places, kAtOnce / 4);
    }
    return count;
  }

  // The rounding rule's steps, eight values at once.
  static Wide Subtract64(const __m512d& a, const __m512i& b) {
    return {_mm512_sub_epi64(_mm512_castpd_si512(a), b)};
  }
  static Wide And64(const Wide& a, const __m512i& b) {
    return {_mm512_and_si512(a.v, b)};
  }
  static __mmask8 Above64(const Wide& a, const __m512i& b) {
    return _mm512_cmpgt_epu64_mask(a.v, b);
  }

  // Reads up to `count` points, at most four, from the starts of their
  // tokens; returns how many of them, from the first on, are plain and
  // away from the midpoints between floats. All four are worked out
  // whatever `count` is: every start is a place in the chunk.
  static unsigned ReadStep(const char* p, const std::uint32_t* starts,
                           unsigned count, float* x, float* y,
                           const Constants& c) {
    const Half first = Classify(Load16Four(p, starts), c);
    const Half second = Classify(Load16Four(p, starts + kPoints), c);
    // Each token's masks in its own 16-bit element, as FrameTokens checks
    // two: its bytes are those before its lane's first whitespace.
    const __m128i zero = _mm_setzero_si128();
    const __m128i space = Elements(first.space, second.space);
    const __m128i digit = Elements(first.digit, second.digit);
    const __m128i dot = Elements(first.dot, second.dot);
    const __m128i sign = Elements(first.sign, second.sign);
    const __m128i ends = _mm_and_si128(space, _mm_sub_epi16(zero, space));
    const __m128i bytes = _mm_sub_epi16(ends, c.more.one);
    // Bytes that are neither digits nor a sign in front: a full stop at
    // most, once.
    const __m128i other = _mm_andnot_si128(
        _mm_or_si128(digit, _mm_and_si128(sign, c.more.one)), bytes);
    __m128i bad =
        _mm_or_si128(_mm_andnot_si128(dot, other),
                     _mm_and_si128(other, _mm_sub_epi16(other, c.more.one)));
    bad = _mm_or_si128(bad, _mm_cmpeq_epi16(_mm_and_si128(digit, bytes), zero));
    bad = _mm_or_si128(bad, _mm_cmpeq_epi16(ends, zero));  // too long
    // The size of each token, and the digits after its full stop.
    const __m128i size = _mm_popcnt_epi16(bytes);
    const __m128i stop = _mm_and_si128(dot, bytes);
    const __m128i upToStop = _mm_popcnt_epi16(_mm_and_si128(
        bytes, _mm_sub_epi16(_mm_slli_epi16(stop, 1), c.more.one)));
    const __m128i fraction = _mm_sub_epi16(size, upToStop);
    const __m128i beforeStop = _mm_andnot_si128(
        _mm_cmpeq_epi16(stop, zero), _mm_sub_epi16(c.more.sixteen, fraction));
    constexpr int kByte = 8;
    const __m512i shifts = _mm512_castsi128_si512(_mm_or_si128(
        _mm_and_si128(_mm_sub_epi16(size, c.more.sixteen), c.more.lowByte),
        _mm_slli_epi16(beforeStop, kByte)));
    // The eight integers in token order, scaled by their powers of ten.
    const __m512i integers =
        _mm512_permutex2var_epi64(Integers(first, shifts, 0, c), c.more.gather,
                                  Integers(second, shifts, 1, c));
    const __m512d scales = _mm512_permutex2var_pd(
        c.more.powersLow, _mm512_cvtepu16_epi64(fraction), c.more.powersHigh);
    const __m512d magnitudes =
        _mm512_mul_pd(_mm512_cvtepi64_pd(integers), scales);
    const auto near =
        static_cast<__mmask8>(~ClearOfMidpoints<Isa>(magnitudes, c));
    // Rounding is the same either side of zero, so the sign goes last.
    const __mmask8 negative =
        _mm_test_epi16_mask(Elements(first.minus, second.minus), c.more.one);
    const __m512d values = _mm512_castsi512_pd(
        _mm512_mask_xor_epi64(_mm512_castpd_si512(magnitudes), negative,
                              _mm512_castpd_si512(magnitudes), c.more.signBit));
    const __m256 floats =
        _mm256_permutexvar_ps(c.more.order, _mm512_cvtpd_ps(values));
    // The points before the first token that is not plain.
    constexpr unsigned kAfterAll = 1U << kTokens;
    const unsigned declined = _mm_test_epi16_mask(bad, bad) | near;
    const unsigned taken = std::min(count, LowestBit(declined | kAfterAll) / 2);
    // Not a masked store where fewer than four points may be read: some
    // processors fault on the elements that the mask leaves out where they
    // lie on a page that is not mapped.
    if (count == kPoints) {
      _mm_storeu_ps(x, _mm256_castps256_ps128(floats));
      _mm_storeu_ps(y, _mm256_extractf32x4_ps(floats, 1));
    } else {
      alignas(2 * kLane) std::array<float, kTokens> both{};
      _mm256_store_ps(both.data(), floats);
      std::copy_n(both.data(), taken, x);
      std::copy_n(both.data() + kPoints, taken, y);
    }
    return taken;
  }

  // Which of eight points' squared distances are not above `min`, a bit
  // each: compared straight into a mask.
  static constexpr std::size_t kDoubles = 8;
  static constexpr unsigned kBitsAPoint = 1;
  static std::uint32_t NotAbove(const float* x, const float* y, double min) {
    const __m512d xs = _mm512_cvtps_pd(_mm256_loadu_ps(x));
    const __m512d ys = _mm512_cvtps_pd(_mm256_loadu_ps(y));
    return _mm512_cmp_pd_mask(
        _mm512_add_pd(_mm512_mul_pd(xs, xs), _mm512_mul_pd(ys, ys)),
        _mm512_set1_pd(min), _CMP_LE_OQ);
  }
};

LEGKOZELEBB_LOOPS_FOR_ISA;

}  // namespace avx512
}  // namespace
LEGKOZELEBB_END_TARGET

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic pop
#endif

namespace {

// The kernels, in order of preference: each with its name, the processor
// features that its target text names, and its loops.
constexpr std::array<Kernel, 4> kKernels = {{
    Row("avx512", Needs(kFeatures, LEGKOZELEBB_AVX512), avx512::kInstances),
    Row("avx2", Needs(kFeatures, LEGKOZELEBB_AVX2), avx2::kInstances),
    Row("sse4.2", Needs(kFeatures, LEGKOZELEBB_SSE42), sse42::kInstances),
    kPortable,
}};

// What the processor has, from cpuid, of the features above: those that
// use the AVX and AVX-512 registers only where the system saves them.
std::uint32_t ProcessorFeatures() {
  constexpr unsigned kLeaf7 = 7;        // cpuid's leaf of the newer features
  constexpr unsigned kOsXsaveBit = 27;  // leaf 1, ecx: XCR0 can be read
  constexpr std::size_t kEbx = 1;
  constexpr std::size_t kEcx = 2;
  std::array<std::uint32_t, 4> leaf1{};  // eax, ebx, ecx, edx
  std::array<std::uint32_t, 4> leaf7{};
  std::uint64_t saved = 0;
#if defined(_MSC_VER)
  std::array<int, 4> registers{};
  __cpuid(registers.data(), 0);
  const auto highest = static_cast<unsigned>(registers[0]);
  __cpuid(registers.data(), 1);
  std::copy(registers.begin(), registers.end(), leaf1.begin());
  if (highest >= kLeaf7) {
    __cpuidex(registers.data(), kLeaf7, 0);
    std::copy(registers.begin(), registers.end(), leaf7.begin());
  }
  if ((leaf1[kEcx] >> kOsXsaveBit & 1U) != 0) saved = _xgetbv(0);
#else
  const unsigned highest = __get_cpuid_max(0, nullptr);
  if (highest >= 1) __cpuid(1, leaf1[0], leaf1[1], leaf1[2], leaf1[3]);
  if (highest >= kLeaf7)
    __cpuid_count(kLeaf7, 0, leaf7[0], leaf7[1], leaf7[2], leaf7[3]);
  if ((leaf1[kEcx] >> kOsXsaveBit & 1U) != 0) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    asm("xgetbv" : "=a"(low), "=d"(high) : "c"(0));  // NOLINT: no builtin
    saved = std::uint64_t{high} << kHalfWord | low;
  }
#endif
  const std::array<std::uint32_t, 3> words = {leaf1[kEcx], leaf7[kEbx],
                                              leaf7[kEcx]};
  std::uint32_t features = 0;
  for (std::size_t place = 0; place < kFeatures.size(); ++place) {
    const Feature& feature = kFeatures[place];
    if ((words[feature.word] >> feature.bit & 1U) != 0 &&
        (saved & feature.state) == feature.state)
      features |= std::uint32_t{1} << place;
  }
  return features;
}

}  // namespace

#elif defined(LEGKOZELEBB_NEON_KERNELS)

// ---------------------------------------------------------------------------
// AArch64: Advanced SIMD (NEON), 16 bytes a vector.
// ---------------------------------------------------------------------------

namespace {

// The processor features that a kernel may need, by the names that the
// system gives them, and where Linux tells of each: a bit of the words
// AT_HWCAP or AT_HWCAP2 of the auxiliary vector (<asm/hwcap.h>). Advanced
// SIMD is part of the architecture, on Linux, macOS and Windows alike, so
// the compiler assumes it; Linux tells of it all the same.
struct Feature {
  enum Word { kHwcap, kHwcap2 };
  const char* name;
  Word word;
  unsigned bit;
};
constexpr std::array<Feature, 1> kFeatures = {{{"asimd", Feature::kHwcap, 1}}};

// What the processor has of the features above: on Linux as the system
// tells it; elsewhere (macOS, Windows) the architecture's own, which is
// all that the table names. A feature beyond it would be read there from
// sysctlbyname or IsProcessorFeaturePresent.
std::uint32_t ProcessorFeatures() {
#if defined(__linux__)
  const std::array<unsigned long, 2> words = {getauxval(AT_HWCAP),
                                              getauxval(AT_HWCAP2)};
  std::uint32_t features = 0;
  for (std::size_t place = 0; place < kFeatures.size(); ++place) {
    const Feature& feature = kFeatures[place];
    if ((words[feature.word] >> feature.bit & 1U) != 0)
      features |= std::uint32_t{1} << place;
  }
  return features;
#else
  return (std::uint32_t{1} << kFeatures.size()) - 1;
#endif
}

namespace neon {

// NEON has no instruction that gathers the high bits of bytes into a word,
// as x86's movemask does: a compare's bytes, all ones or all zeros, keep
// the bit of their place among each eight (weights 1, 2, ..., 128), and
// pairwise additions of neighbouring bytes then join them, 16 bytes into 16
// bits, four vectors at once (Join).
constexpr std::uint64_t kWeights = 0x8040201008040201;    // little-endian
constexpr std::int16_t kHundredsAndOnesInBytes = 0x0164;  // 100 and 1
constexpr std::uint8_t kLowBits = 0x0F;  // a byte's, that TBL looks up by

// A sign's lookup, by the byte less '+'; and the bytes of two lanes' signs
// that count once their neighbours are added: each lane's first, at 0 and
// 8 after one pairwise addition.
struct Tables {
  std::array<std::uint8_t, kLane> signs{};
  std::array<std::uint8_t, kLane> first{};
  constexpr Tables() {
    signs[0] = 1;  // '+' less '+'
    signs['-' - '+'] = 3;
    first[0] = std::numeric_limits<std::uint8_t>::max();
    first[kLane / 2] = std::numeric_limits<std::uint8_t>::max();
  }
};
constexpr Tables kTables;

// NEON's own constants, beside the shared ones.
struct More {
  uint8x16_t lowBits;  // kLowBits in each byte
  uint8x16_t weights;
  uint8x16_t signs;
  uint8x16_t first;
  uint32x2_t eightDigits;
};

inline uint8x16_t Load16(const void* p) {
  return vld1q_u8(static_cast<const std::uint8_t*>(p));
}

// Its operations on one lane; TwoVectors makes them a point's.
struct Ops {
  using Vector = uint8x16_t;
  static uint8x16_t Load(const void* p) { return Load16(p); }
  static uint8x16_t Sub(uint8x16_t a, uint8x16_t b) { return vsubq_u8(a, b); }
  static uint8x16_t Equal(uint8x16_t a, uint8x16_t b) { return vceqq_u8(a, b); }
  static uint8x16_t AtMost(uint8x16_t a, uint8x16_t b) {
    return vcleq_u8(a, b);
  }
  // A sign by one lookup, by the byte less '+': 1 for '+', 3 for '-', so
  // its lowest bit says sign, the next minus (a compare for each would
  // take two instructions more a point). Only the first byte's counts.
  template <class Constants>
  static uint8x16_t IsSign(uint8x16_t v, const Constants& c) {
    return vqtbl1q_u8(c.more.signs, vsubq_u8(v, c.plus));
  }
  static uint8x16_t SubFloored(uint8x16_t a, uint8x16_t b) {
    return vqsubq_u8(a, b);
  }
  // A byte that selects nothing (0x80) finds 0, as on x86.
  static uint8x16_t Shuffle(uint8x16_t a, uint8x16_t b) {
    return vqtbl1q_u8(a, b);
  }
  // TBL looks up by the whole byte, so the low four bits first: 0xFF then
  // finds 0.
  template <class Constants>
  static uint8x16_t IsSpace(uint8x16_t v, const Constants& c) {
    return vceqq_u8(vqtbl1q_u8(c.whitespace, vandq_u8(v, c.more.lowBits)), v);
  }
};

struct Isa : TwoVectors<Ops>, PointAStep<Isa> {
  using Wide = int64x2_t;
  using More = neon::More;
  using Constants = KernelConstants<Isa>;
  using TextIsa = Isa;

  static void SetUp(Constants& c) {
    FillShared(c);
    Fill(c.hundreds, Repeated<std::int16_t, kHundredsAndOnesInBytes>());
    Fill(c.more.lowBits, Repeated<std::uint8_t, kLowBits>());
    Fill(c.more.weights, Repeated<std::uint64_t, kWeights>());
    Fill(c.more.signs, Opaque(&kTables)->signs.data());
    Fill(c.more.first, Opaque(&kTables)->first.data());
    Fill(c.more.eightDigits, Repeated<std::int32_t, kEightDigits>());
  }

  static void Load(const char* p, uint8x16_t& v) { v = Load16(p); }
  static void Store(const uint8x16_t& v, char* p) {
    vst1q_u8(static_cast<std::uint8_t*>(static_cast<void*>(p)), v);
  }
  static void AddBytes(uint8x16_t& v, const uint8x16_t& other) {
    v = vaddq_u8(v, other);
  }

  // Four compares' bytes weighed and joined twice: each vector's 16 in four
  // bytes, in order, which one more join makes 16 bits.
  static uint8x16_t Join(uint8x16_t a, uint8x16_t b, uint8x16_t c, uint8x16_t d,
                         const More& more) {
    return vpaddq_u8(
        vpaddq_u8(vandq_u8(a, more.weights), vandq_u8(b, more.weights)),
        vpaddq_u8(vandq_u8(c, more.weights), vandq_u8(d, more.weights)));
  }
  // A block's whitespace: its four vectors joined, then once more, whose
  // first eight bytes are then the block's 64 bits.
  static std::uint64_t Spaces(const char* p, const Constants& c) {
    const uint8x16x4_t v = vld1q_u8_x4(
        static_cast<const std::uint8_t*>(static_cast<const void*>(p)));
    const uint8x16_t both =
        Join(Ops::IsSpace(v.val[0], c), Ops::IsSpace(v.val[1], c),
             Ops::IsSpace(v.val[2], c), Ops::IsSpace(v.val[3], c), c.more);
    return vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(both, both)), 0);
  }
  // The four kinds of a point's bytes become the four words of Classes in
  // one vector, by the same pairwise additions; the signs, which count in
  // each lane's first byte alone, are not weighed but kept to it.
  static Classes Classify(const Lanes& space, const Lanes& digit,
                          const Lanes& dot, const Lanes& sign,
                          const Constants& c) {
    const uint32x4_t words = vreinterpretq_u32_u8(vpaddq_u8(
        Join(space.x, space.y, digit.x, digit.y, c.more),
        vpaddq_u8(vpaddq_u8(vandq_u8(dot.x, c.more.weights),
                            vandq_u8(dot.y, c.more.weights)),
                  vandq_u8(vpaddq_u8(sign.x, sign.y), c.more.first))));
    return {vgetq_lane_u32(words, 0), vgetq_lane_u32(words, 1),
            vgetq_lane_u32(words, 2), vgetq_lane_u32(words, 3)};
  }

  // Both tokens' integers, exact (below 2^53), from their digit values:
  // pairs, fours and eights, each by a multiplication and a pairwise
  // addition that joins both tokens' halves (a pair fits a byte, a four 16
  // bits, an eight 32); then each token's first eight digits times 10^8
  // plus its last eight, in 64 bits, and converted.
  static float64x2_t Integers(const Lanes& digits, const Constants& c) {
    const uint8x16_t pairs =
        vpaddq_u8(vmulq_u8(digits.x, c.tens), vmulq_u8(digits.y, c.tens));
    const uint16x8_t fours =
        vpaddq_u16(vmull_u8(vget_low_u8(pairs), vget_low_u8(c.hundreds)),
                   vmull_high_u8(pairs, c.hundreds));
    const uint16x8_t tenThousands = vreinterpretq_u16_u8(c.tenThousands);
    const uint32x4_t eights =
        vpaddq_u32(vmull_u16(vget_low_u16(fours), vget_low_u16(tenThousands)),
                   vmull_high_u16(fours, tenThousands));
    // x's first eight and last eight, then y's: as 64-bit elements, the
    // first eight in each low half.
    const uint64x2_t halves = vreinterpretq_u64_u32(eights);
    return vcvtq_f64_u64(vmlal_u32(vmovl_u32(vshrn_n_u64(halves, kHalfWord)),
                                   vmovn_u64(halves), c.more.eightDigits));
  }
  static float64x2_t Scales(const double* x, const double* y) {
    return vld1q_lane_f64(y, vld1q_dup_f64(x), 1);
  }
  static float64x2_t Multiply(float64x2_t a, float64x2_t b) {
    return vmulq_f64(a, b);
  }
  static int64x2_t Subtract64(float64x2_t a, const int64x2_t& b) {
    return vsubq_s64(vreinterpretq_s64_f64(a), b);
  }
  static int64x2_t And64(int64x2_t a, const int64x2_t& b) {
    return vandq_s64(a, b);
  }
  static uint64x2_t Above64(int64x2_t a, const int64x2_t& b) {
    return vcgtq_s64(a, b);
  }
  static bool All64(uint64x2_t a) {
    return vminvq_u32(vreinterpretq_u32_u64(a)) != 0;
  }
  // The sign bits of a point's two floats, from the second bit of each
  // lane's sign.
  static uint32x2_t SignBits(const Lanes& /*lanes*/, const Lanes& sign,
                             const Constants& /*c*/) {
    constexpr int kSignBit = 31;  // of a float
    const uint32x2_t firsts =
        vzip1_u32(vget_low_u32(vreinterpretq_u32_u8(sign.x)),
                  vget_low_u32(vreinterpretq_u32_u8(sign.y)));
    return vshl_n_u32(vshr_n_u32(firsts, 1), kSignBit);
  }
  static void StoreFloats(float64x2_t values, uint32x2_t signs, float* x,
                          float* y) {
    const float32x2_t floats = vreinterpret_f32_u32(
        veor_u32(vreinterpret_u32_f32(vcvt_f32_f64(values)), signs));
    vst1_lane_f32(x, floats, 0);
    vst1_lane_f32(y, floats, 1);
  }

  // Which of four points' squared distances are not above `min`: the
  // compares' lanes narrowed to a byte each, all ones where not above.
  static constexpr std::size_t kDoubles = 4;
  static constexpr unsigned kBitsAPoint = 8;
  static std::uint64_t NotAbove(const float* x, const float* y, double min) {
    const float32x4_t xs = vld1q_f32(x);
    const float32x4_t ys = vld1q_f32(y);
    const float64x2_t low = vcvt_f64_f32(vget_low_f32(xs));
    const float64x2_t high = vcvt_high_f64_f32(xs);
    const float64x2_t yLow = vcvt_f64_f32(vget_low_f32(ys));
    const float64x2_t yHigh = vcvt_high_f64_f32(ys);
    const float64x2_t bound = vdupq_n_f64(min);
    const uint64x2_t first =
        vcleq_f64(vaddq_f64(vmulq_f64(low, low), vmulq_f64(yLow, yLow)), bound);
    const uint64x2_t second = vcleq_f64(
        vaddq_f64(vmulq_f64(high, high), vmulq_f64(yHigh, yHigh)), bound);
    const uint16x4_t words = vmovn_u32(vuzp1q_u32(
        vreinterpretq_u32_u64(first), vreinterpretq_u32_u64(second)));
    const uint8x8_t bytes = vmovn_u16(vcombine_u16(words, words));
    return vget_lane_u32(vreinterpret_u32_u8(bytes), 0);
  }
};

LEGKOZELEBB_LOOPS_FOR_ISA;

}  // namespace neon

// NEON, which every AArch64 processor runs, then the portable reader.
constexpr std::array<Kernel, 2> kKernels = {{
    Row("neon", Needs(kFeatures, "asimd"), neon::kInstances),
    kPortable,
}};

}  // namespace

#else

namespace {
// No family of vector kernels: the portable reader reads everything.
constexpr std::array<Kernel, 1> kKernels = {{kPortable}};
std::uint32_t ProcessorFeatures() { return 0; }
}  // namespace

#endif

namespace {

// Whether this processor runs a kernel.
bool Runs(const Kernel& kernel) {
  return (kernel.needs & ~ProcessorFeatures()) == 0;
}

}  // namespace

namespace {

// Reads whole points from the chunk in hand with a vector kernel, a batch
// at a time, straight into the sequences, and writes their prompts as the
// dialogue does; returns how many, at most `most`. The kernel stops before
// the first point that it cannot take whole, and the dialogue reads that
// one value by value, so that every error and every read stays as it is.
std::size_t TakePoints(const Kernel& kernel, Input& in, OutputBuffer& out,
                       std::int32_t point, Coordinates& a, Coordinates& b,
                       std::size_t most) {
  // A batch's prompts, 1,024 points of at most 93 bytes, fit in the output
  // buffer of 256 KiB two and a half times over.
  constexpr std::size_t kBatch = 1024;
  const std::size_t start = a.size();
  std::size_t taken = 0;
  std::optional<PromptPair> prompts;  // made once there are points
  for (;;) {
    const std::size_t batch = std::min(kBatch, most - taken);
    // Sizes grow without touching the memory: the kernel writes it.
    a.resize(start + taken + batch);
    b.resize(start + taken + batch);
    const char* stop = nullptr;
    const std::size_t got =
        kernel.readPoints(in.Here(), in.End(), a.data() + start + taken,
                          b.data() + start + taken, batch, &stop);
    a.resize(start + taken + got);
    b.resize(start + taken + got);
    if (got == 0) break;
    if (!prompts) prompts.emplace(point);
    char* const at = out.Reserve(got * kPointPromptsMost + PromptPair::kCopy);
    out.Advance(kernel.writePrompts(&*prompts, at, got));
    in.OnScreen().WrotePrompts();
    in.SkipTo(stop);
    taken += got;
    if (got < batch || taken == most) break;
  }
  return taken;
}

// A kernel's batches and its back-off. After the kernel declines a point,
// it waits for some points before it tries again: one, where a value was
// cut by the end of a read, and twice as many each time it declines at
// once, so that input it never takes costs it little. Those points the
// portable reader takes where it can (exponents, say, or longer values),
// and the dialogue reads the rest value by value.
std::size_t Bulk::Take(Input& in, OutputBuffer& out, std::int32_t point,
                       Coordinates& a, Coordinates& b, std::size_t most) {
  constexpr std::size_t kMostPatience = 1024;
  if (wait_ == kNever) return 0;
  if (wait_ == 0) {
    const std::size_t taken = TakePoints(kernel_, in, out, point, a, b, most);
    if (taken > 0) {
      patience_ = 1;
      return taken;
    }
    wait_ = patience_;  // the point at hand is the first of them
    patience_ = std::min(2 * patience_, kMostPatience);
  }
  // The table's row is a copy of kPortable: the same loops tell it.
  const bool portable = kernel_.readPoints == kPortable.readPoints;
  const std::size_t taken = portable ? 0
                                     : TakePoints(kPortable, in, out, point, a,
                                                  b, std::min(wait_, most));
  wait_ -= std::max<std::size_t>(taken, 1);
  return taken;
}

// The first kernel in the table that this processor runs: the portable
// reader, the last, where it runs no other.
// (A test that supplies the kernel itself may never ask for it.)
[[maybe_unused]] const Kernel& BestKernel() {
  return *std::find_if(kKernels.begin(), kKernels.end(), Runs);
}

// The kernel to read with: the best, asked of the processor once. A test
// that forces a kernel (tests/kernels.cpp, tests/fuzz) defines
// LEGKOZELEBB_KERNEL_SUPPLIED and supplies this itself.
#if !defined(LEGKOZELEBB_KERNEL_SUPPLIED)
const Kernel& ChooseKernel() {
  static const Kernel& chosen = BestKernel();
  return chosen;
}
#endif

}  // namespace

// ---------------------------------------------------------------------------
// The system. Everything above reads and writes alike everywhere; the calls
// below differ in spelling only: POSIX first, then Windows.
// ---------------------------------------------------------------------------

#if defined(LEGKOZELEBB_SYSTEM_SUPPLIED)

#elif !defined(_WIN32)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void SetBinary() {}

const char* LineBreak() { return "\n"; }

bool IsTerminal(int stream) { return isatty(stream) != 0; }

bool SameFile(int stream, int other) {
  struct stat first {};
  struct stat second {};
  return fstat(stream, &first) == 0 && fstat(other, &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool IsRegularFile(int stream) {
  struct stat status {};
  return fstat(stream, &status) == 0 && S_ISREG(status.st_mode);
}

std::ptrdiff_t ReadOnce(char* buffer, std::size_t size) {
  return read(STDIN_FILENO, buffer, size);
}

std::ptrdiff_t WriteOnce(int stream, const char* bytes, std::size_t size) {
  return write(stream, bytes, size);
}

// Linux closes the descriptor even where close is interrupted: EINTR
// tells of the signal, not of lost output.
bool CloseOutput() { return close(STDOUT_FILENO) == 0 || errno == EINTR; }

// Ctrl-D ends the input where the cursor stands.
bool EndOfInputEndsLine() { return false; }

// Lines typed (or pasted) at a terminal before the program asked, which the
// terminal echoed as they came.
bool TypedAhead() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0;
}

std::int64_t FileBytesLeft() {
  struct stat status {};
  if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  const off_t position = lseek(STDIN_FILENO, 0, SEEK_CUR);
  return position < 0 ? -1 : std::int64_t{status.st_size} - position;
}

// A 64-bit address space has room to spare, and the system gives memory
// to a mapping only as it is touched, unless Linux is told to promise no
// more than it has (vm.overcommit_memory 2): then a mapping costs what it
// may hold.
bool ReservesAddressSpace() {
  if (sizeof(void*) < sizeof(std::uint64_t)) return false;
#if defined(__linux__)
  const int setting =
      open("/proc/sys/vm/overcommit_memory", O_RDONLY | O_CLOEXEC);
  if (setting < 0) return true;  // no /proc: the default, heuristic
  char mode = '0';
  const bool strict = read(setting, &mode, 1) == 1 && mode == '2';
  close(setting);
  return !strict;
#else
  return true;
#endif
}

// Linux backs memory that is advised so with 2 MiB pages, a page fault
// each instead of 512, where the mapping covers whole aligned huge pages:
// so a mapping of whole huge pages starts on one. Advice that is not taken
// (an older kernel, no huge pages to be had) changes nothing.
std::size_t MappedSize(std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
#else
  return bytes;
#endif
}

void* MapMemory(std::size_t bytes) {
  const std::size_t size = MappedSize(bytes);
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#if defined(MAP_NORESERVE)
  flags |= MAP_NORESERVE;  // Linux's heuristic may not count it in advance
#endif
#if defined(MADV_HUGEPAGE)
  // A huge page more, to start on one, and the rest given back.
  if (size > SIZE_MAX - kHugePage) return nullptr;
  const std::size_t mapped = size + kHugePage;
#else
  const std::size_t mapped = size;
#endif
  void* const start =
      mmap(nullptr, mapped, PROT_READ | PROT_WRITE, flags, -1, 0);
  if (start == MAP_FAILED) return nullptr;
#if defined(MADV_HUGEPAGE)
  const auto first = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t aligned = (first + kHugePage - 1) & ~(kHugePage - 1);
  auto* const memory = reinterpret_cast<char*>(aligned);  // NOLINT
  if (aligned != first) munmap(start, aligned - first);
  if (aligned + size != first + mapped)
    munmap(memory + size, first + mapped - (aligned + size));
  static_cast<void>(madvise(memory, size, MADV_HUGEPAGE));
  return memory;
#else
  return start;
#endif
}

void UnmapMemory(void* memory, std::size_t bytes) {
  munmap(memory, MappedSize(bytes));
}

// A window is the terminal's own, and stays after the program.
void HoldOwnWindow() {}

// The one word of state that the signals' handlers keep, as a handler can
// tell the program nothing but through memory: whether the terminal's job
// control stopped the program since the program last asked.
volatile sig_atomic_t& StoppedByTerminal() {
  static volatile sig_atomic_t stopped = 0;
  return stopped;
}

// Installed without SA_RESTART, so that the read that waits returns with
// EINTR instead of waiting on in silence.
void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Continued: the handler does nothing; the read it interrupted tells.
extern "C" void OnContinue(int /*signal*/) {}

// A stop by the terminal's job control (the stop key's SIGTSTP, a read's
// SIGTTIN or a write's SIGTTOU in the background): noted, then the stop
// that it asks for, as by default, and once the program is continued, the
// signal taken again.
extern "C" void OnTerminalStop(int signal) {
  StoppedByTerminal() = 1;
  Handle(signal, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  kill(getpid(), signal);  // the program stops here, and goes on when continued
  Handle(signal, OnTerminalStop);
}

void InterruptReadsOnContinue() {
  Handle(SIGCONT, OnContinue);
  // Not where they are ignored, as a shell without job control starts its
  // programs.
  for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    struct sigaction stop {};
    if (sigaction(signal, nullptr, &stop) == 0 && stop.sa_handler != SIG_IGN)
      Handle(signal, OnTerminalStop);
  }
}

bool ConsumeTerminalStop() {
  const bool stopped = StoppedByTerminal() != 0;
  StoppedByTerminal() = 0;
  return stopped;
}

bool InForeground() {
  const pid_t group = tcgetpgrp(STDIN_FILENO);
  return group < 0 || group == getpgrp();
}

}  // namespace

#else

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

// In text mode the runtime would turn each line break of the output into
// CR LF, but in pieces of two kilobytes, a write call each: the program
// writes CR LF itself. Read in text mode, a Ctrl-Z byte would end the input
// unseen, so that no error line could name it; CR is whitespace anyway.
void SetBinary() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

const char* LineBreak() { return "\r\n"; }

// _isatty answers any non-zero value for a console.
bool IsTerminal(int stream) { return _isatty(stream) != 0; }

// One file, or one pipe: the same kernel object behind both handles
// (CompareObjectHandles, from Windows 10 on; where it is missing, the two
// are taken to be apart).
bool SameFile(int stream, int other) {
  using Compare = BOOL(WINAPI*)(HANDLE, HANDLE);
  const HMODULE kernelBase = GetModuleHandleA("kernelbase.dll");
  if (kernelBase == nullptr) return false;
  const auto compare = reinterpret_cast<Compare>(  // NOLINT
      reinterpret_cast<void*>(                     // NOLINT
          GetProcAddress(kernelBase, "CompareObjectHandles")));
  // The runtime keeps a stream's handle as an integer.
  auto* const first = reinterpret_cast<HANDLE>(  // NOLINT
      _get_osfhandle(stream));
  auto* const second = reinterpret_cast<HANDLE>(  // NOLINT
      _get_osfhandle(other));
  return compare != nullptr && first != INVALID_HANDLE_VALUE &&
         second != INVALID_HANDLE_VALUE && compare(first, second) != 0;
}

bool IsRegularFile(int stream) {
  struct _stat64 status {};
  return _fstat64(stream, &status) == 0 &&
         (status.st_mode & _S_IFMT) == _S_IFREG;
}

// At a console, Ctrl-Z then Enter ends the input: the console hands over
// the Ctrl-Z, or nothing.
std::ptrdiff_t ReadOnce(char* buffer, std::size_t size) {
  return _read(_fileno(stdin), buffer, static_cast<unsigned>(size));
}

// Standard error stays in text mode: the runtime ends its lines in CR LF.
std::ptrdiff_t WriteOnce(int stream, const char* bytes, std::size_t size) {
  constexpr std::size_t kMost = INT_MAX;  // what one _write takes
  return _write(stream, bytes, static_cast<unsigned>(std::min(size, kMost)));
}

// A write on Windows fails where its bytes are lost; the window that
// HoldOwnWindow keeps open still writes to standard output after this.
bool CloseOutput() { return true; }

// At a console the input ends with Ctrl-Z and Enter.
bool EndOfInputEndsLine() { return true; }

// A console echoes a typed line when it is read, after the prompts before
// it: nothing typed shows before its prompt.
bool TypedAhead() { return false; }

std::int64_t FileBytesLeft() {
  struct _stat64 status {};
  const int in = _fileno(stdin);
  if (_fstat64(in, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)
    return -1;
  const __int64 position = _lseeki64(in, 0, SEEK_CUR);
  return position < 0 ? -1 : std::int64_t{status.st_size} - position;
}

// Windows commits memory when it is mapped: room for points that may never
// come would cost memory.
bool ReservesAddressSpace() { return false; }

// Large pages need a privilege that users do not have.
void* MapMemory(std::size_t bytes) {
  return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapMemory(void* memory, std::size_t /*bytes*/) {
  VirtualFree(memory, 0, MEM_RELEASE);
}

// Started from Explorer, the program has a console window of its own, which
// closes when it ends: the answer would flash and be gone. So when it is
// the only process on its console, and reads and writes that console, it
// waits for Enter. From a command prompt, or with a redirection, it does
// not.
void HoldOwnWindow() {
  std::array<DWORD, 2> processes{};
  DWORD mode = 0;
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (GetConsoleProcessList(processes.data(),
                            static_cast<DWORD>(processes.size())) != 1 ||
      GetConsoleMode(in, &mode) == 0 ||
      GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) == 0)
    return;
  // Lines typed ahead were not meant as this Enter.
  FlushConsoleInputBuffer(in);
  _write(_fileno(stdout), kHoldWindow, sizeof kHoldWindow - 1);
  // The console itself is read: after Ctrl-Z the runtime's reads say that
  // the input has ended.
  char c = 0;
  DWORD got = 0;
  while (ReadConsoleA(in, &c, 1, &got, nullptr) != 0 && got == 1 && c != '\n') {
  }
}

// A console has no job control: no stop, no continue.
void InterruptReadsOnContinue() {}

bool ConsumeTerminalStop() { return false; }

bool InForeground() { return true; }

}  // namespace

#endif
