// legkozelebb: asks for a number of points and their coordinates, then names
// the point nearest to the origin by its 1-based number, the earliest point
// winning ties. The dialogue is Hungarian without accented letters.
//
// Errors stop the run at the first bad or missing value: the prompts written
// so far stay on standard output, one line goes to standard error, and the
// exit status is 1. At a terminal, a bad value is reported and asked for
// again instead, so that one typo does not cost all that was typed. Each
// value is judged as its bytes arrive, so a bad byte stops the run before
// anything after it is read, and no value, however long, takes more than a
// fixed amount of memory.
//
// Standard input is read with the system's own call, so the program runs
// alike with every C++ standard library; the few system calls it makes, in
// their POSIX and their Windows spellings, stand together at the end.

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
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
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

const char* const kWriteError = "Hiba: a kimenet irasa nem sikerult.";
const char* const kReadError = "Hiba: a bemenet olvasasa nem sikerult.";
const char* const kNotWhole = "Hiba: a pontok szama nem egesz szam.";
const char* const kNoMemory = "Hiba: nincs eleg memoria.";
constexpr unsigned kRadix = 10;
// The huge page of x86-64 and ARM64 Linux: one page fault fills it.
constexpr std::size_t kHugePage = std::size_t{2} << 20U;
// What malloc puts before a block of its own, and some to spare.
constexpr std::size_t kAllocatorHeader = 32;

[[noreturn]] void Fail(const std::string& message);
[[noreturn]] void Bad(const std::string& message);

// Standard output with a buffer big enough that a file of a million points
// costs a few hundred writes; the library's own holds a few kilobytes.
class OutputBuffer : public std::streambuf {
 public:
  // Made before anything can report an error, so it does not throw: a
  // buffer that could not be had is told by Ready. Not even inside: where
  // memory is this short, the library may have no room for an exception,
  // and its non-throwing new throws and catches one.
  explicit OutputBuffer(std::streambuf& sink)
      : sink_(sink), buffer_(static_cast<char*>(std::malloc(kBufferSize))) {
    Reset();
  }
  bool Ready() const { return buffer_ != nullptr; }

  // Copies the first `size` bytes of text in, with no virtual call while
  // the buffer has room: on a large file the prompts are much of the work.
  // The whole array is copied, a few moves where `size` bytes would cost a
  // call; the bytes past `size` lie where later output goes.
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
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  // Once a write has failed, every later flush fails too: output that was
  // lost must not pass for written because a later piece got through.
  int sync() override {
    const std::streamsize pending = pptr() - pbase();
    failed_ = failed_ || sink_.sputn(pbase(), pending) != pending ||
              sink_.pubsync() != 0;
    Reset();
    return failed_ ? -1 : 0;
  }

 private:
  // Without a buffer every byte goes to overflow, which passes it on.
  void Reset() {
    if (Ready()) setp(buffer_.get(), buffer_.get() + kBufferSize);
  }

  static constexpr std::size_t kBufferSize = std::size_t{256} * 1024;
  struct Free {
    void operator()(char* memory) const { std::free(memory); }
  };
  std::streambuf& sink_;
  // Left uninitialized: a page is touched only when output reaches it.
  std::unique_ptr<char[], Free> buffer_;
  bool failed_ = false;
};

// Which of the standard streams are a terminal: input typed by a person,
// output and error lines shown on the screen.
struct Terminals {
  bool input;
  bool output;
  bool error;
};

class Prompt;

// Standard input, read a chunk at a time into one buffer, where the values
// are parsed in place. A read returns what is waiting and waits only when
// nothing is, so the prompts are flushed before every read: a person, or a
// program answering over a pipe, sees each prompt before it must answer,
// and a file costs one flush for a chunk of thousands of points.
class Input {
 public:
  static constexpr int kEnd = -1;

  Input(OutputBuffer& prompts, const Terminals& terminals);
  const Terminals& On() const { return terminals_; }
  // Whether a person types the input, who can answer again.
  bool AtTerminal() const { return terminals_.input; }
  // Writes the prompt of the value to be read next, which stays the value
  // asked for until the next prompt.
  void Ask(const Prompt& prompt);
  // Ends the screen's line where the cursor stands after a value typed
  // with no Enter (a value, then Ctrl-D), so that nothing is glued to it.
  void EndTypedLine();
  // Whether the cursor on the screen stands after a prompt, or after what
  // was typed with no Enter yet (a value, then Ctrl-D).
  bool LineOpen() const { return terminals_.output ? !lineEnded_ : typedOpen_; }
  void EndLine() {
    lineEnded_ = true;
    typedOpen_ = false;
  }
  // The start of the error line for a value that the input ended before:
  // the end of a file does not surprise, a Ctrl-Z byte in it may.
  const char* EndedBefore() const {
    return endedAtCtrlZ_
               ? "Hiba: a bemenet egy Ctrl-Z karakternel veget ert, hianyzik "
               : "Hiba: a bemenet veget ert, hianyzik ";
  }
  // The byte at the read position, or kEnd at the end of input.
  int Peek();
  // Bytes of input known to be waiting: those buffered, and the rest of a
  // file.
  std::int64_t Waiting() const;
  // Steps over the byte that Peek returned.
  void Skip() { ++next_; }
  // The rest of the chunk in hand, from the read position: NUL after its
  // end, and room to load eight bytes from any place up to that NUL.
  const char* Here() const { return next_; }
  // Moves the read position on, within the chunk in hand.
  void SkipTo(const char* position) { next_ = position; }
  // Skips whitespace; false at the end of input. At a terminal, Enter on
  // a line that held no value asks for the value again.
  bool SkipSpace();
  // Hands the run of decimal digits at the read position to `take`, as
  // take(first, last), in one piece or, across chunks, in several; false
  // when there was none.
  template <class Take>
  bool Digits(Take take);
  // Drops the rest of the line, up to and including its line break.
  void SkipLine();

 private:
  bool Refill();

  static constexpr std::size_t kChunk = std::size_t{64} * 1024;
  static constexpr std::size_t kPadding = 8;
  OutputBuffer& prompts_;
  // A chunk and NUL bytes after it: the first stops every scan at the
  // chunk's end without a bounds check per byte, and the eight of them
  // let a scan load eight bytes at a time. Left uninitialized but for
  // those, as each read fills the rest.
  std::unique_ptr<char[]> buffer_;
  const char* next_;
  const char* end_;
  bool ended_ = false;
  bool endedAtCtrlZ_ = false;
  Terminals terminals_;
  // The prompt of the value being read.
  const Prompt* asking_ = nullptr;
  // Since the last prompt, a typed line was ended, or the program ended it.
  bool lineEnded_ = true;
  // Text was typed with no Enter after it.
  bool typedOpen_ = false;
};

// The text of one prompt, put together once and written with one copy: on
// a large file the prompts are much of the work. A prompt with a point
// number is renumbered in place for the next point.
class Prompt {
 public:
  template <std::size_t N>
  explicit Prompt(const char (&text)[N]) {
    static_assert(N <= kSize, "prompt too long");
    Append(text, N - 1);
  }
  template <std::size_t B, std::size_t A>
  Prompt(const char (&before)[B], std::int32_t point, const char (&after)[A]) {
    static_assert(B + kDigits + A <= kSize, "prompt too long");
    Append(before, B - 1);
    numberBegin_ = size_;
    size_ =
        std::to_chars(text_.data() + size_, text_.data() + text_.size(), point)
            .ptr -
        text_.data();
    numberEnd_ = size_;
    Append(after, A - 1);
  }
  void WriteTo(OutputBuffer& out) const { out.Put(text_, size_); }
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

  static constexpr std::size_t kDigits =
      std::numeric_limits<std::int32_t>::digits10 + 2;
  static constexpr std::size_t kSize = 64;
  std::array<char, kSize> text_{};
  std::size_t size_ = 0;
  std::size_t numberBegin_ = 0;
  std::size_t numberEnd_ = 0;
};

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

void Beolvas(std::vector<float>& a, std::vector<float>& b);
template <class Read>
auto Ask(Input& in, const Prompt& prompt, Read read) -> decltype(read());
void EndScreenLine(Input& in);
void MakeRoom(std::vector<float>& a, std::vector<float>& b, std::int32_t n,
              std::int64_t waiting);
std::size_t Room(std::vector<float>& a, std::vector<float>& b);
void Grow(std::vector<float>& a);
std::size_t HugePageRoom(std::size_t room);
void SkipByteOrderMark(Input& in);
std::int32_t ReadCount(Input& in);
float ReadCoordinate(Input& in, std::int32_t point, const char* which);
std::string Name(std::int32_t point, const char* which);
float ReadDecimal(Input& in, std::int32_t point, const char* which);
const char* ReadPlainDecimal(const char* p, float& value);
const char* TakeDigitRun(const char* p, std::uint64_t& value);
std::uint64_t LoadEight(const char* p);
bool AreEightDigits(std::uint64_t eight);
std::uint32_t EightDigitsValue(std::uint64_t eight);
template <bool kFraction>
void TakeDigits(Decimal& number, const char* first, const char* last);
template <bool kFraction>
void TakeLaterDigit(Decimal& number, char digit);
bool ReadWhole(Input& in, std::uint64_t cap, bool& negative,
               std::uint64_t& value);
bool TakeSign(Input& in);
bool ToFloat(const Decimal& number, std::int64_t exponent, float& value);
bool ToFloatFast(std::uint64_t mantissa, std::int64_t exponent, bool negative,
                 float& value);
bool ToFloatFromText(const Decimal& number, std::int64_t exponent,
                     float& value);
bool ConvertText(const char* text, const char* end, float& value);
bool IsFloatMidpoint(double value);
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
bool IsDigit(char c);
unsigned Digit(char c);
bool IsSpace(char c);
bool EndsToken(int c);
std::int32_t Minker(const std::vector<float>& a, const std::vector<float>& b);
double RoundingError(double p, double q, double sum);
void Warn(const char* message);
int Report(const char* message);
std::ptrdiff_t ReadInput(char* buffer, std::size_t size);

// The system: the only code that differs between POSIX and Windows.
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;
void SetBinary();
const char* LineBreak();
bool IsTerminal(int stream);
std::ptrdiff_t ReadOnce(char* buffer, std::size_t size);
std::int64_t FileBytesLeft();
bool EndOfInputEndsLine();
bool TypedAhead();
void AdviseHugePages(void* start, std::size_t size);
void HoldOwnWindow();

}  // namespace

int main() {
  SetBinary();
  // OutputBuffer is the only buffer: each flush of it is one write call,
  // whichever library lies beneath.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::streambuf& screen = *std::cout.rdbuf();
  OutputBuffer output(screen);
  std::cout.rdbuf(&output);

  int status = 0;
  if (!output.Ready()) {
    // Memory this short may leave the library no room to throw either.
    status = Report(kNoMemory);
  } else {
    try {
      std::vector<float> x;
      std::vector<float> y;
      Beolvas(x, y);
      const std::int32_t ind = Minker(x, y);
      std::cout << "A(z) " << ind + 1 << ".pont van legkozelebb az origohoz"
                << LineBreak() << std::flush;
      if (!std::cout) Fail(kWriteError);
    } catch (const std::bad_alloc&) {
      status = Report(kNoMemory);
    } catch (const std::exception& e) {
      status = Report(e.what());
    }
  }
  // The buffer dies with main; the library flushes std::cout after that.
  std::cout.rdbuf(&screen);
  HoldOwnWindow();
  return status;
}

namespace {

void Beolvas(std::vector<float>& a, std::vector<float>& b) {
  // main gave standard output this buffer; the prompts are copied into it.
  auto& out = dynamic_cast<OutputBuffer&>(*std::cout.rdbuf());
  // The reader flushes the prompts whenever it may have to wait.
  Input in(out, {IsTerminal(kStandardInput), IsTerminal(kStandardOutput),
                 IsTerminal(kStandardError)});
  try {
    bool start = true;
    const std::int32_t n = Ask(in, Prompt("Hany pont lesz?"), [&] {
      if (std::exchange(start, false)) SkipByteOrderMark(in);
      return ReadCount(in);
    });
    MakeRoom(a, b, n, in.Waiting());
    Prompt first("Kerem a(z)", 1, ". pont elso koordinatajat");
    Prompt second("Kerem a(z)", 1, ". pont masodik koordinatajat");
    std::size_t room = 0;  // points that fit before the sequences must grow
    for (std::int32_t i = 0; i < n; ++i) {
      if (room == 0) room = Room(a, b);
      --room;
      float k =
          Ask(in, first, [&] { return ReadCoordinate(in, i + 1, "elso"); });
      a.push_back(k);
      k = Ask(in, second, [&] { return ReadCoordinate(in, i + 1, "masodik"); });
      b.push_back(k);
      first.NextPoint();
      second.NextPoint();
    }
    in.EndTypedLine();  // the result line, which main writes, is no prompt
  } catch (...) {
    // main reports the error: its line must start a line of the screen.
    EndScreenLine(in);
    throw;
  }
}

// Writes a prompt and reads its answer. A person at a terminal who gives a
// bad value is told why and asked again; the rest of the typed line goes
// too, as its values were meant for the prompts after this one. A file or
// a pipe cannot answer again.
template <class Read>
auto Ask(Input& in, const Prompt& prompt, Read read) -> decltype(read()) {
  for (;;) {
    in.Ask(prompt);
    try {
      return read();
    } catch (const std::invalid_argument& bad) {
      if (!in.AtTerminal()) throw;
      EndScreenLine(in);
      Warn(bad.what());
    }
    in.SkipLine();
  }
}

// An error line starts a line of the screen. Where the cursor stands after
// a prompt, or after a value typed with no Enter, that line is ended first:
// on standard output when it is the screen, else on standard error when
// that is. A line break meant for the screen never goes into a file or a
// pipe.
void EndScreenLine(Input& in) {
  if (!in.LineOpen()) return;
  if (in.On().output) {
    std::cout << LineBreak();
  } else if (in.On().error) {
    std::cout.flush();  // what was written before stays before
    std::cerr << '\n';
  }
  in.EndLine();
}

// Makes room for the points that the input already waiting can hold (the
// rest of a file): sequences that need not regrow cost half the page faults
// and no copies. A count that lies costs nothing beyond that bound, and
// room that cannot be had is no error: the points then come as they can.
void MakeRoom(std::vector<float>& a, std::vector<float>& b, std::int32_t n,
              std::int64_t waiting) {
  constexpr std::int64_t kFewestBytesPerPoint = 4;  // "0 0 "
  const auto room = HugePageRoom(static_cast<std::size_t>(
      std::min<std::int64_t>(n, waiting / kFewestBytesPerPoint)));
  try {
    a.reserve(room);
    b.reserve(room);
  } catch (const std::bad_alloc&) {
    std::vector<float>().swap(a);
    return;
  }
  AdviseHugePages(a.data(), a.capacity() * sizeof(float));
  AdviseHugePages(b.data(), b.capacity() * sizeof(float));
}

// How many more points the sequences can take, after growing any that is
// full: by Grow, not by push_back.
std::size_t Room(std::vector<float>& a, std::vector<float>& b) {
  if (a.size() == a.capacity()) Grow(a);
  if (b.size() == b.capacity()) Grow(b);
  return std::min(a.capacity(), b.capacity()) - a.size();
}

// Moves a full sequence into storage of twice its size, advised for huge
// pages before anything touches it: input of unknown size (a pipe) then
// costs a few page faults per 2 MiB, not one per 4 KiB, and each point is
// copied about once. push_back's own growth would touch the new storage
// first, in the copy. It is the storage with the allocator's header that
// doubles, 4 KiB at first: from 2 MiB on, the rooms fill whole huge pages.
void Grow(std::vector<float>& a) {
  constexpr std::size_t kHeader = kAllocatorHeader / sizeof(float);
  constexpr std::size_t kFirstRoom = 1024 - kHeader;
  const std::size_t doubled =
      a.capacity() == 0 ? kFirstRoom : 2 * (a.capacity() + kHeader) - kHeader;
  const std::size_t room = std::min(HugePageRoom(doubled), a.max_size());
  if (room == a.size()) throw std::bad_alloc();
  std::vector<float> grown;
  grown.reserve(room);
  AdviseHugePages(grown.data(), room * sizeof(float));
  grown.insert(grown.end(), a.begin(), a.end());
  a.swap(grown);
}

// Room for at least `room` floats that, with the allocator's header, fills
// whole huge pages: Linux aligns an anonymous mapping of whole huge pages to
// a huge page, so that no small pages are left at either end of it. Room
// for less than a huge page stays as it is.
std::size_t HugePageRoom(std::size_t room) {
  constexpr std::size_t kHeader = kAllocatorHeader;
  if (room < (kHugePage - kHeader) / sizeof(float) ||
      room > (SIZE_MAX - 2 * kHugePage) / sizeof(float))
    return room;
  const std::size_t pages =
      (room * sizeof(float) + kHeader + kHugePage - 1) / kHugePage;
  return (pages * kHugePage - kHeader) / sizeof(float);
}

// Editors on Windows may begin a text with a byte-order mark: UTF-8's
// (EF BB BF) is skipped, while UTF-16's (FF FE or FE FF) means a text whose
// every other byte is NUL, which no reading could make sense of. Elsewhere
// those bytes are bad bytes, and so is a mark that goes on otherwise.
void SkipByteOrderMark(Input& in) {
  constexpr std::array<int, 3> kUtf8 = {0xEF, 0xBB, 0xBF};
  constexpr std::array<int, 2> kUtf16 = {0xFE, 0xFF};  // either way round
  const int first = in.Peek();
  if (first == kUtf8[0]) {
    for (const int mark : kUtf8) {
      if (in.Peek() != mark) Bad(kNotWhole);
      in.Skip();
    }
  } else if (first == kUtf16[0] || first == kUtf16[1]) {
    in.Skip();
    if (in.Peek() == (first == kUtf16[0] ? kUtf16[1] : kUtf16[0]))
      Fail(
          "Hiba: a bemenet UTF-16 kodolasu; mentse UTF-8 vagy ANSI "
          "kodolassal.");
    Bad(kNotWhole);
  }
}

// A count is an optional sign and decimal digits.
std::int32_t ReadCount(Input& in) {
  if (!in.SkipSpace()) Fail(std::string(in.EndedBefore()) + "a pontok szama.");
  constexpr std::uint64_t kTooMany =
      std::uint64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  bool negative = false;
  std::uint64_t n = 0;
  if (!ReadWhole(in, kTooMany, negative, n) || !EndsToken(in.Peek()))
    Bad(kNotWhole);
  if (negative || n == 0) Bad("Hiba: legalabb egy pont kell.");
  if (n == kTooMany) Bad("Hiba: a pontok szama tul nagy.");
  return static_cast<std::int32_t>(n);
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

// The name of a coordinate in an error line, made only on failure: it
// costs more than the reading.
std::string Name(std::int32_t point, const char* which) {
  return "a(z) " + std::to_string(point) + ". pont " + which + " koordinataja";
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
  // A comma where a full stop would do is the Hungarian decimal comma.
  if (c == ',')
    Bad("Hiba: " + Name(point, which) +
        " nem szam (tizedespontot irjon, ne vesszot).");
  if (c == '.') {
    in.Skip();
    digits = in.Digits([&](const char* first, const char* last) {
      TakeDigits<true>(number, first, last);
    }) || digits;
    c = in.Peek();
  }
  if (!digits) Bad("Hiba: " + Name(point, which) + " nem szam.");
  std::int64_t exponent = 0;
  if (c == 'e' || c == 'E') {
    in.Skip();
    // Beyond 10^17 the exponent stops growing, far past any float.
    constexpr std::uint64_t kLargest = 100'000'000'000'000'000;
    bool negativeExponent = false;
    std::uint64_t magnitude = 0;
    if (!ReadWhole(in, kLargest, negativeExponent, magnitude))
      Bad("Hiba: " + Name(point, which) + " nem szam.");
    exponent = static_cast<std::int64_t>(magnitude);
    if (negativeExponent) exponent = -exponent;
    c = in.Peek();
  }
  if (!EndsToken(c)) Bad("Hiba: " + Name(point, which) + " nem szam.");
  float value = 0;
  if (!ToFloat(number, SaturatingAdd(number.scale, exponent), value))
    Bad("Hiba: " + Name(point, which) + " tul nagy.");
  return value;
}

// The common coordinate, read in one pass from the chunk in hand: a plain
// decimal, sign? digits ('.' digits?)? ([eE] sign? digits)?, followed by
// whitespace before the chunk ends, with at most 19 significant digits and
// an exponent that Clinger's fast path covers. Returns the position after
// it and the whitespace byte that ends it, or nullptr to decline anything
// else (a value that may go on in the next chunk, a long or far one, a bad
// byte): the streaming reader then takes the value from its first byte,
// and is the only judge of errors.
inline const char* ReadPlainDecimal(const char* p, float& value) {
  constexpr std::ptrdiff_t kMostDigits = 19;  // below 2^64 in any case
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
  if (p - start == stops || (p - whole) - stops > kMostDigits) return nullptr;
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

// Appends the run of digits at p to the digits of value and returns its
// end: eight at a time while eight are there, then one at a time. Digits
// beyond the 19th wrap around.
inline const char* TakeDigitRun(const char* p, std::uint64_t& value) {
  constexpr std::uint64_t kEightDigits = 100'000'000;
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

// The value of eight digits, the first in the lowest byte: pairs, then
// fours, then all eight are combined, each step one multiplication.
std::uint32_t EightDigitsValue(std::uint64_t eight) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  constexpr std::uint64_t kPairs = 0x000000FF000000FF;
  constexpr unsigned kByte = 8;
  constexpr unsigned kHalf = 32;
  constexpr std::uint64_t kHundredAndMillion =
      100 + (std::uint64_t{1000000} << kHalf);
  constexpr std::uint64_t kOneAndTenThousand =
      1 + (std::uint64_t{10000} << kHalf);
  eight -= kZeros;
  eight = eight * kRadix + (eight >> kByte);  // pairs in every other byte
  eight = ((eight & kPairs) * kHundredAndMillion +
           ((eight >> 2 * kByte) & kPairs) * kOneAndTenThousand) >>
          kHalf;
  return static_cast<std::uint32_t>(eight);
}

// Takes a run of digits of the integer part or, with kFraction, of the
// fraction. Leading zeros only move the decimal point; the first digits
// after them make up the head, in one tight loop, as most numbers need.
template <bool kFraction>
void TakeDigits(Decimal& number, const char* first, const char* last) {
  const char* p = first;
  if (number.head == 0)
    p = std::find_if(p, last, [](char c) { return c != '0'; });
  const std::ptrdiff_t room = std::max(Decimal::kHeadDigits - number.kept, 0);
  const char* headEnd = last - p > room ? p + room : last;
  number.kept += static_cast<int>(headEnd - p);
  std::uint64_t head = number.head;
  for (; p != headEnd; ++p)
    head = head * kRadix + static_cast<unsigned>(*p - '0');
  number.head = head;
  if constexpr (kFraction)
    number.scale = SaturatingAdd(number.scale, first - p);
  for (; p != last; ++p) TakeLaterDigit<kFraction>(number, *p);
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

// Steps over a sign at the read position; true when it is a minus.
bool TakeSign(Input& in) {
  const int sign = in.Peek();
  if (sign != '+' && sign != '-') return false;
  in.Skip();
  return sign == '-';
}

// The float nearest to number x 10^exponent; false when that is beyond the
// float range.
bool ToFloat(const Decimal& number, std::int64_t exponent, float& value) {
  return ToFloatFast(number.head, exponent, number.negative, value) ||
         ToFloatFromText(number, exponent, value);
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
  static constexpr std::array<double, 23> kPowers = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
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
  static constexpr std::array<double, 2> kSign = {1.0, -1.0};
  value = static_cast<float>(magnitude * kSign[negative ? 1 : 0]);
  return true;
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

// Whether a double, in the range of normal floats, lies exactly halfway
// between two floats: of the 29 bits of its fraction that a float has no
// room for, the first is 1 and the rest are 0.
bool IsFloatMidpoint(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 28;
  return (bits & (2 * kHalf - 1)) == kHalf;
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  const std::int64_t highest = std::numeric_limits<std::int64_t>::max();
  const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  if (b > 0 && a > highest - b) return highest;
  if (b < 0 && a < lowest - b) return lowest;
  return a + b;
}

Input::Input(OutputBuffer& prompts, const Terminals& terminals)
    : prompts_(prompts),
      buffer_(new char[kChunk + kPadding]),
      terminals_(terminals) {
  std::memset(buffer_.get(), 0, kPadding);
  next_ = end_ = buffer_.get();
}

int Input::Peek() {
  if (next_ == end_ && !Refill()) return kEnd;
  return static_cast<unsigned char>(*next_);
}

void Input::Ask(const Prompt& prompt) {
  EndTypedLine();
  prompt.WriteTo(prompts_);
  asking_ = &prompt;
  // Where it is on the screen, its line stays open until the person ends
  // a line typed after it.
  lineEnded_ = false;
}

void Input::EndTypedLine() {
  if (!terminals_.output || !typedOpen_) return;
  const char* const lineBreak = LineBreak();
  prompts_.sputn(lineBreak,
                 static_cast<std::streamsize>(std::strlen(lineBreak)));
  EndLine();
}

bool Input::SkipSpace() {
  for (;;) {
    while (IsSpace(*next_)) ++next_;
    if (next_ != end_) return true;
    // Enter on a line that held no value left the cursor at the start of
    // an empty line, the prompt out of sight: it is asked again there.
    if (lineEnded_ && !ended_ && asking_ != nullptr && terminals_.input &&
        terminals_.output)
      Ask(*asking_);
    if (!Refill()) return false;
  }
}

template <class Take>
bool Input::Digits(Take take) {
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

std::int64_t Input::Waiting() const {
  return (end_ - next_) + std::max<std::int64_t>(FileBytesLeft(), 0);
}

void Input::SkipLine() {
  for (;;) {
    const char* lineBreak = std::find(next_, end_, '\n');
    if (lineBreak != end_) {
      next_ = lineBreak + 1;
      return;
    }
    next_ = end_;
    if (!Refill()) return;
  }
}

// Takes the next chunk of standard input; false at its end, for good: at a
// terminal, a read after the end would wait for more.
bool Input::Refill() {
  if (ended_) return false;
  // Lines typed before the prompts on the screen were echoed before them,
  // so their Enter leaves the last prompt's line open. Asked before the
  // prompts are shown: what a person types after seeing them is no
  // typing ahead.
  const bool typedAhead = terminals_.input && terminals_.output && TypedAhead();
  // The read may wait for the user.
  if (prompts_.pubsync() != 0) Fail(kWriteError);
  char* const chunk = buffer_.get();
  const std::ptrdiff_t size = ReadInput(chunk, kChunk);
  if (size < 0) Fail(kReadError);
  // At a terminal a read returns one typed line, and its Enter ends the
  // line on the screen. The end of input (Ctrl-D) types nothing, and
  // leaves the cursor where it was; at a Windows console it is Ctrl-Z and
  // Enter, which ends the line.
  if (terminals_.input && size > 0 && !typedAhead) {
    typedOpen_ = chunk[size - 1] != '\n';
    lineEnded_ = !typedOpen_;
  }
  const bool endKey = terminals_.input && EndOfInputEndsLine();
  if (endKey && size == 0) EndLine();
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

bool IsDigit(char c) { return Digit(c) < kRadix; }

// The value of a digit; kRadix or more for any other byte.
unsigned Digit(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

// ' ' and "\t\n\v\f\r", which stand together in ASCII.
bool IsSpace(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// Whether the byte after a value ends it, as whitespace or the end of input.
bool EndsToken(int c) {
  return c == Input::kEnd || IsSpace(static_cast<char>(c));
}

// The key of a point is its squared distance from the origin. A float's
// square is exact in double; the sum of two squares is kept as its rounded
// value plus the rounding error, so keys compare exactly: a smaller rounded
// sum means a smaller key, and equal sums are decided by their errors.
std::int32_t Minker(const std::vector<float>& a, const std::vector<float>& b) {
  std::int32_t index = 0;
  double p = static_cast<double>(a[0]) * a[0];
  double q = static_cast<double>(b[0]) * b[0];
  double min = p + q;
  double minError = RoundingError(p, q, min);
  for (std::size_t i = 1; i < a.size(); ++i) {
    p = static_cast<double>(a[i]) * a[i];
    q = static_cast<double>(b[i]) * b[i];
    const double sum = p + q;
    if (sum > min) continue;
    const double error = RoundingError(p, q, sum);
    if (sum < min || error < minError) {
      min = sum;
      minError = error;
      index = static_cast<std::int32_t>(i);
    }
  }
  return index;
}

// Knuth's two-sum: the exact difference (p + q) - sum, where sum = fl(p + q).
double RoundingError(double p, double q, double sum) {
  const double qPart = sum - p;
  const double pPart = sum - qPart;
  return (p - pPart) + (q - qPart);
}

// Input or output that cannot go on.
[[noreturn]] void Fail(const std::string& message) {
  throw std::runtime_error(message);
}

// A value that was given but cannot be taken.
[[noreturn]] void Bad(const std::string& message) {
  throw std::invalid_argument(message);
}

// Keeps the prompts written so far, then says what went wrong, as one
// write so that the line cannot be split. Nothing is allocated: the error
// may be that memory ran out.
void Warn(const char* message) {
  constexpr std::size_t kLongest = 256;  // the longest is under 100
  std::cout.flush();
  std::array<char, kLongest> line{};
  const std::size_t size = std::min(std::strlen(message), line.size() - 1);
  std::memcpy(line.data(), message, size);
  line[size] = '\n';
  std::cerr.write(line.data(), static_cast<std::streamsize>(size + 1));
}

int Report(const char* message) {
  Warn(message);
  return 1;
}

// What is waiting on standard input, at most `size` bytes, waiting only
// when nothing is; 0 at the end of input, -1 when it cannot be read. A
// read that a signal interrupted is made again.
std::ptrdiff_t ReadInput(char* buffer, std::size_t size) {
  for (;;) {
    const std::ptrdiff_t got = ReadOnce(buffer, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The system. Everything above reads and writes alike everywhere; the calls
// below differ in spelling only: POSIX first, then Windows. A test that runs
// the program in its own process, with input of its choosing, defines
// LEGKOZELEBB_SYSTEM_SUPPLIED and supplies these functions itself
// (tests/fuzz).
// ---------------------------------------------------------------------------

#if defined(LEGKOZELEBB_SYSTEM_SUPPLIED)

#elif !defined(_WIN32)

#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void SetBinary() {}

const char* LineBreak() { return "\n"; }

bool IsTerminal(int stream) { return isatty(stream) != 0; }

// One read call: -1 with errno set when it failed.
std::ptrdiff_t ReadOnce(char* buffer, std::size_t size) {
  return read(STDIN_FILENO, buffer, size);
}

// Ctrl-D ends the input where the cursor stands.
bool EndOfInputEndsLine() { return false; }

// Whether standard input has something to read at once: at a terminal,
// lines typed (or pasted) before the program asked, which the terminal
// echoed as they came.
bool TypedAhead() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0;
}

// The bytes of a regular file after the read position; -1 for other input.
std::int64_t FileBytesLeft() {
  struct stat status {};
  if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  const off_t position = lseek(STDIN_FILENO, 0, SEEK_CUR);
  return position < 0 ? -1 : std::int64_t{status.st_size} - position;
}

// Asks Linux to back memory about to be filled for the first time with
// 2 MiB pages, one page fault each instead of 512. madvise takes whole
// pages and the range seldom starts on a boundary, so it is rounded out;
// a smaller range could hold no huge page. The allocator has already
// written its header just before the range, so the huge page that holds
// the range's start would come in small pages, a fault each: that one is
// filled at once, in one call, instead. Advice that is not taken (an older
// kernel, no huge pages to be had) changes nothing.
void AdviseHugePages(void* start, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  if (size < kHugePage) return;
  constexpr std::uintptr_t kMask = kHugePage - 1;
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = begin & ~kMask;
  const std::uintptr_t last = (begin + size + kMask) & ~kMask;
  // Addresses rounded down, outside the block: no pointer arithmetic.
  auto* const from = reinterpret_cast<void*>(first);  // NOLINT
  static_cast<void>(madvise(from, last - first, MADV_HUGEPAGE));
#if defined(MADV_POPULATE_WRITE)
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t head = begin & ~(page - 1);
  auto* const headPage = reinterpret_cast<void*>(head);  // NOLINT
  static_cast<void>(
      madvise(headPage, first + kHugePage - head, MADV_POPULATE_WRITE));
#endif
#else
  static_cast<void>(start);
  static_cast<void>(size);
#endif
}

// A window is the terminal's own, and stays after the program.
void HoldOwnWindow() {}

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

// At a console, Ctrl-Z then Enter ends the input: the console hands over
// the Ctrl-Z, or nothing.
std::ptrdiff_t ReadOnce(char* buffer, std::size_t size) {
  return _read(_fileno(stdin), buffer, static_cast<unsigned>(size));
}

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

// Large pages need a privilege that users do not have.
void AdviseHugePages(void* /*start*/, std::size_t /*size*/) {}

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
  static const char kPrompt[] = "A kilepeshez nyomja meg az Enter billentyut.";
  _write(_fileno(stdout), kPrompt, sizeof kPrompt - 1);
  // The console itself is read: after Ctrl-Z the runtime's reads say that
  // the input has ended.
  char c = 0;
  DWORD got = 0;
  while (ReadConsoleA(in, &c, 1, &got, nullptr) != 0 && got == 1 && c != '\n') {
  }
}

}  // namespace

#endif
