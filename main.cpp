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
// The powers of ten that doubles hold exactly.
constexpr std::array<double, 23> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// A value's sign as a factor: no branch on a sign, which comes at random.
constexpr std::array<double, 2> kSigns = {1.0, -1.0};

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

  // Room for `size` bytes at once, where the next bytes go, flushed first
  // if need be; Advance then takes them. For a writer that makes its text
  // in place.
  char* Room(std::size_t size) {
    if (static_cast<std::size_t>(epptr() - pptr()) < size) sync();
    return pptr();
  }
  void Advance(std::size_t size) { pbump(static_cast<int>(size)); }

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
  // end, and room to load kPadding bytes from any place up to that NUL.
  const char* Here() const { return next_; }
  // The end of the chunk in hand.
  const char* End() const { return end_; }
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
  static constexpr std::size_t kPadding = 64;  // the widest vector load
  OutputBuffer& prompts_;
  // A chunk and NUL bytes after it: the first stops every scan at the
  // chunk's end without a bounds check per byte, and the rest let a scan
  // load up to 64 bytes at a time. Left uninitialized but for those, as
  // each read fills the rest.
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
  static constexpr std::size_t kSize = 64;  // the longest prompt's room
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
  const auto& Text() const { return text_; }
  std::size_t Size() const { return size_; }
  // Where the point number begins and ends in the text.
  std::size_t NumberBegin() const { return numberBegin_; }
  std::size_t NumberEnd() const { return numberEnd_; }
  // Renumbers the prompt for any point.
  void SetPoint(std::int32_t point) {
    std::array<char, kDigits> digits{};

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

  static constexpr std::size_t kDigits =
      std::numeric_limits<std::int32_t>::digits10 + 2;
  std::array<char, kSize> text_{};
  std::size_t size_ = 0;
  std::size_t numberBegin_ = 0;
  std::size_t numberEnd_ = 0;
};

// Both prompts of a point as one text, written with one copy: on a large
// file, most of the output. The last digit of the point number is kept
// apart and written into the copy, as writing it into the text would stall
// the next copy's loads until that byte were stored; the other digits
// change once in ten points.
class PromptPair {
 public:
  PromptPair(const Prompt& first, const Prompt& second) { Set(first, second); }
  void Set(const Prompt& first, const Prompt& second) {
    std::memcpy(text_.data(), first.Text().data(), first.Size());
    std::memcpy(text_.data() + first.Size(), second.Text().data(),
                second.Size());
    size_ = first.Size() + second.Size();
    firstLast_ = first.NumberEnd() - 1;
    secondLast_ = first.Size() + second.NumberEnd() - 1;
    digits_ = first.NumberEnd() - first.NumberBegin();
    last_ = text_[firstLast_];
  }
  // The room a point's prompts need in the output buffer.
  static constexpr std::size_t kRoom = 2 * Prompt::kSize;
  // Writes the prompts of up to `most` points at `room`, this point's and
  // the next ones', as far as the one whose number ends in 9; returns their
  // size, and how many in `most`. What changes from point to point is held
  // apart from the text, where the copies cannot change it.
  std::size_t WriteRun(char* room, std::size_t& most) {
    most = std::min<std::size_t>(most, '9' - last_ + 1);
    // The program's own prompts take at most 93 bytes a point (10 bytes,
    // 10 digits and 25 bytes, then 10, 10 and 28), so a shorter copy does;
    // longer ones are copied whole.
    constexpr std::size_t kShort = 96;
    return size_ <= kShort ? WriteRun<kShort>(room, most)
                           : WriteRun<kRoom>(room, most);
  }
  // Whether the last run ended with a 9.
  bool Ended() const { return last_ > '9'; }
  // Counts both numbers up by one after a run that ended with a 9, as on
  // paper; false where the number would gain a digit: then the prompts
  // are renumbered.
  bool NextTen() {
    last_ = '0';
    for (std::size_t digit = 2; digit <= digits_; ++digit) {
      char& first = text_[firstLast_ + 1 - digit];
      char& second = text_[secondLast_ + 1 - digit];
      if (first != '9') {
        ++first;
        ++second;
        return true;
      }
      first = second = '0';
    }
    return false;
  }

 private:
  // The prompts of `run` points, copied `kCopy` bytes at a time.
  template <std::size_t kCopy>
  std::size_t WriteRun(char* room, std::size_t run) {
    const std::size_t firstLast = firstLast_;
    const std::size_t secondLast = secondLast_;
    const std::size_t size = size_;
    char last = last_;
    for (std::size_t k = 0; k < run; ++k) {
      std::memcpy(room + k * size, text_.data(), kCopy);
      room[k * size + firstLast] = last;
      room[k * size + secondLast] = last;
      ++last;
    }
    last_ = last;
    return run * size;
  }

  std::array<char, kRoom> text_{};
  std::size_t size_ = 0;
  std::size_t firstLast_ = 0;
  std::size_t secondLast_ = 0;
  std::size_t digits_ = 0;
  char last_ = '0';  // past '9' after a run that ended with a 9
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

// Reads whole points at p, before end, into x and y, at most `most`, and
// returns how many, with the position after the last in `stop`: a vector
// kernel, chosen once for the processor (see the marked section).
using PointKernel = std::size_t (*)(const char* p, const char* end, float* x,
                                    float* y, std::size_t most,
                                    const char** stop);

void Beolvas(std::vector<float>& a, std::vector<float>& b);
PointKernel ChooseKernel();
std::size_t TakePoints(PointKernel kernel, Input& in, OutputBuffer& out,
                       std::int32_t point, Prompt& first, Prompt& second,
                       std::vector<float>& a, std::vector<float>& b,
                       std::size_t most);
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
    // Input that nobody types comes in bulk: whole points in the chunk in
    // hand are read many at a time.
    const PointKernel kernel = in.AtTerminal() ? nullptr : ChooseKernel();
    std::size_t room = 0;  // points that fit before the sequences must grow
    for (std::int32_t i = 0; i < n;) {
      if (room == 0) room = Room(a, b);
      const std::size_t taken =
          kernel == nullptr
              ? 0
              : TakePoints(kernel, in, out, i + 1, first, second, a, b,
                           std::min(room, static_cast<std::size_t>(n - i)));
      if (taken > 0) {
        room -= taken;
        i += static_cast<std::int32_t>(taken);
        continue;
      }
      --room;
      float k =
          Ask(in, first, [&] { return ReadCoordinate(in, i + 1, "elso"); });
      a.push_back(k);
      k = Ask(in, second, [&] { return ReadCoordinate(in, i + 1, "masodik"); });
      b.push_back(k);
      first.NextPoint();
      second.NextPoint();
      ++i;
    }
    in.EndTypedLine();  // the result line, which main writes, is no prompt
  } catch (...) {
    // main reports the error: its line must start a line of the screen.
    EndScreenLine(in);
    throw;
  }
}

// Reads whole points from the chunk in hand with a vector kernel, a batch
// at a time, and writes their prompts as the dialogue does; returns how
// many, at most `most`. The kernel stops before the first point that it
// cannot take whole, and the dialogue reads that one value by value, so
// that every error and every read stays as it is.
std::size_t TakePoints(PointKernel kernel, Input& in, OutputBuffer& out,
                       std::int32_t point, Prompt& first, Prompt& second,
                       std::vector<float>& a, std::vector<float>& b,
                       std::size_t most) {
  constexpr std::size_t kBatch = 256;
  std::array<float, kBatch> x;  // NOLINT: filled by the kernel
  std::array<float, kBatch> y;  // NOLINT
  std::size_t taken = 0;
  const char* stop = nullptr;
  std::size_t batch = std::min(kBatch, most);
  std::size_t got =
      kernel(in.Here(), in.End(), x.data(), y.data(), batch, &stop);
  if (got == 0) return 0;  // the dialogue reads the next value
  PromptPair prompts(first, second);
  for (;;) {
    char* const room = out.Room(got * PromptPair::kRoom);
    std::size_t written = 0;
    for (std::size_t k = 0; k < got;) {
      std::size_t run = got - k;
      written += prompts.WriteRun(room + written, run);
      k += run;
      if (prompts.Ended() && !prompts.NextTen()) {
        const auto next = point + static_cast<std::int32_t>(taken + k);
        first.SetPoint(next);
        second.SetPoint(next);
        prompts.Set(first, second);
      }
    }
    out.Advance(written);
    a.insert(a.end(), x.data(), x.data() + got);
    b.insert(b.end(), y.data(), y.data() + got);
    in.SkipTo(stop);
    taken += got;
    if (got < batch || taken == most) break;
    batch = std::min(kBatch, most - taken);
    got = kernel(in.Here(), in.End(), x.data(), y.data(), batch, &stop);
  }
  first.SetPoint(point + static_cast<std::int32_t>(taken));
  second.SetPoint(point + static_cast<std::int32_t>(taken));
  return taken;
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
// Vector kernels: whole points read from the chunk in hand with the
// processor's vector units, for input that comes in bulk. Each kernel
// indexes where the tokens start, from the whitespace of 64 bytes at a
// time, then reads each point from its two starts: checks the tokens'
// digits and full stops in a vector lane each, turns the digits into
// integers with a few multiply-adds, and converts them with a
// multiplication that is exact enough to round right away from the
// midpoints between floats, where it declines: so it gives the floats that
// the portable reader gives. It takes only plain decimals, sign? digits
// ('.' digits?)? or sign? '.' digits, of at most 15 bytes with the sign,
// each followed by whitespace inside the chunk, and stops before any other
// point, which the portable reader then takes from its first byte. One
// kernel per instruction set, chosen once; the build option
// LEGKOZELEBB_KERNEL forces one (1 none, 2 SSE4.2, 3 AVX2, 4 AVX-512).
// Elsewhere there is none, and the portable reader reads everything.
// ---------------------------------------------------------------------------

#if (defined(__x86_64__) || defined(_M_X64)) && \
    !(defined(LEGKOZELEBB_KERNEL) && LEGKOZELEBB_KERNEL == 1)
#define LEGKOZELEBB_VECTOR_KERNELS
#endif

#if defined(LEGKOZELEBB_VECTOR_KERNELS)

#include <immintrin.h>
#if defined(_MSC_VER)
#include <intrin.h>
#define LEGKOZELEBB_TARGET(isa)
#else
#define LEGKOZELEBB_TARGET(isa) __attribute__((target(isa)))
#endif

namespace {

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
  std::uint32_t sign;  // '+' or '-'
};

constexpr unsigned kMostBytes = 15;  // so at most 15 digits: below 2^53
constexpr unsigned kLane = 16;       // the bytes of a token that a kernel loads
constexpr unsigned kBlock = 64;  // the bytes whose whitespace one mask holds
// The factors of the multiply-adds that join digits: the first of each two
// digits by 10, of each two pairs by 100, of each two fours by 10,000.
constexpr std::int16_t kTensAndOnes = 0x010A;          // bytes 10 and 1
constexpr std::int32_t kHundredsAndOnes = 0x00010064;  // 16 bits: 100 and 1
constexpr std::int32_t kTenThousandsAndOnes = 0x00012710;

// The place of the lowest bit that is set, in bits that are not all 0.
unsigned LowestBit(std::uint64_t bits) {
#if defined(_MSC_VER)
  unsigned long index = 0;
  _BitScanForward64(&index, bits);
  return static_cast<unsigned>(index);
#else
  return static_cast<unsigned>(__builtin_ctzll(bits));
#endif
}

unsigned CountBits(std::uint64_t bits) {
#if defined(_MSC_VER)
  return static_cast<unsigned>(__popcnt64(bits));
#else
  return static_cast<unsigned>(__builtin_popcountll(bits));
#endif
}

// Where the tokens begin, as offsets from the kernel's first byte, found a
// block of 64 bytes at a time from the block's whitespace. The points are
// then read from this index, so that finding where one ends does not hold
// up the next: its tokens are known before it is read.
class Starts {
 public:
  // Starts found and not yet taken.
  unsigned Left() const { return static_cast<unsigned>(found_ - next_); }
  // The offset of the block to be indexed next.
  std::uint32_t Block() const { return block_; }
  // The starts in the next block, a bit per byte, from its whitespace: a
  // token starts where whitespace gives way to something else. Their
  // places go to End(), and Add() then takes how many there are.
  std::uint64_t In(std::uint64_t space) {
    const std::uint64_t starts = ~space & (space << 1 | before_);
    before_ = space >> (kBlock - 1);
    return starts;
  }
  // Where the places of the next block's starts go: room for 32, the most
  // that a block can start, and for writing 16 whether there are or not.
  std::uint32_t* End() { return found_; }
  void Add(unsigned count) {
    found_ += count;
    block_ += kBlock;
  }
  // Moves the start not yet taken, if any, to the front, to make room for
  // more: a point takes two, and more are found only when fewer are left.
  void Compact() {
    const unsigned left = Left();
    places_[0] = *next_;
    next_ = places_.data();
    found_ = places_.data() + left;
  }
  // The two starts of the next point.
  const std::uint32_t* TakePoint() {
    const std::uint32_t* const point = next_;
    next_ += 2;
    return point;
  }
  // Starts found before the points are read: enough that finding them
  // seldom stalls, few enough that a point which the kernel declines at
  // once wastes little.
  static constexpr unsigned kAhead = 32;

 private:
  // kAhead, and a block of the shortest tokens, one in every two bytes.
  std::array<std::uint32_t, kAhead + kBlock / 2> places_{};
  static_assert(kAhead >= kBlock / 4, "room to write 16 places at once");
  std::uint32_t* found_ = places_.data();
  const std::uint32_t* next_ = places_.data();
  std::uint32_t block_ = 0;
  std::uint64_t before_ = 1;  // the kernel starts at a token or before one
};

// Writes the places of the bits set in `bits`, each plus `block`, at `out`;
// returns how many. The first six are written whether there are so many or
// not (the high bit keeps the bit scan defined), as a branch on how many
// there are, which differs from block to block, would often be
// mispredicted; a block of short tokens may hold more.
inline unsigned Places(std::uint64_t bits, std::uint32_t block,
                       std::uint32_t* out) {
  constexpr std::uint64_t kHigh = std::uint64_t{1} << (kBlock - 1);
  constexpr unsigned kAtOnce = 6;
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
  x.size = LowestBit(space);
  y.size = LowestBit(space >> kLane);
  x.dot = LowestBit(stop);
  y.dot = LowestBit(stop >> kLane);
  return (bytes & ~allowed) == 0 &&
         (((digits | kLasts) - kFirsts) & kLasts) == kLasts;
}

// The powers of ten from 10^0 to 10^-14, each the double nearest to it.
constexpr std::array<double, kMostBytes> kInversePowers = {
    1e-0, 1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6, 1e-7,
    1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14};

// For each token size and place of the full stop (at the size for none):
// the byte shuffle that drops the stop and right-aligns the rest in 16
// bytes, zeros before them (a byte that selects nothing has its high bit
// set; a sign, whose value the kernels clear, is a leading zero); and the
// power of ten that scales the digits' integer, by the digits after the
// stop.
struct Layouts {
  static constexpr std::uint8_t kNone = 0x80;
  // 32 bytes, so that an entry's place is a shift of its size and stop.
  struct alignas(2 * kLane) Layout {
    std::array<std::uint8_t, kLane> shuffle;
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
                  ? kNone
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

// A value repeated through 64 bytes, for the kernels' constants.
template <class T, T kValue>
struct Repeated {
  static constexpr std::array<T, kBlock / sizeof(T)> kValues = [] {
    std::array<T, kBlock / sizeof(T)> values{};
    for (T& value : values) value = kValue;
    return values;
  }();
};

// The kernels load their constants through a pointer that the compiler
// cannot see through, as GCC would otherwise build some anew for every
// point, in two or three instructions each, where a load folds into the
// instruction that uses it.
template <class T>
const T* Opaque(const T* p) {
#if defined(__GNUC__)
  asm("" : "+r"(p));  // NOLINT: an empty statement that hides the value
#endif
  return p;
}
constexpr std::array<double, 2> kEightDigits = {1e8, 1e8};

// Whitespace, found with one byte shuffle and one compare: each byte looks
// up the one whitespace byte that has its low four bits (' ', or '\t' to
// '\r'), or a byte whose low bits differ, and is whitespace where it finds
// itself; a byte with its high bit set looks up 0. The 16 bytes of the
// table, once for each 16 bytes of the widest vector.
struct Whitespace {
  std::array<char, kBlock> bytes{};
  constexpr Whitespace() {
    constexpr std::array<char, kLane> kByLowBits = {
        ' ', -1,   -1,   -1,   -1,   -1,   -1, -1,
        -1,  '\t', '\n', '\v', '\f', '\r', -1, 0};
    for (unsigned at = 0; at < kBlock; ++at) bytes[at] = kByLowBits[at % kLane];
  }
};
constexpr Whitespace kWhitespace;

const std::uint8_t* Shuffle(const Token& token) {
  return kLayouts.Of(token).shuffle.data();
}

// A kernel: the one loop over points, with the functions of its
// instruction set: SetUp(), its Constants c; Spaces(p, c), the whitespace
// of the 64 bytes at p, a bit each; Places(bits, block, out), as above;
// Lanes(x, y), the 16 bytes at each of a
// point's two tokens; Classify(lanes, c), their Classes; Integers(lanes, x,
// y, c) and Signs(lanes, c), the integers of their digits and their signs,
// as Convert takes them.
#define LEGKOZELEBB_KERNEL_LOOP(Name, isa, SetUp, Spaces, Places, Lanes,      \
                                Classify, Integers, Signs)                    \
  [[maybe_unused]] LEGKOZELEBB_TARGET(isa) std::size_t Name(                  \
      const char* p, const char* end, float* x, float* y, std::size_t most,   \
      const char** stop) {                                                    \
    /* Blocks that start before the end; the NUL bytes after it end every  */ \
    /* token.                                                              */ \
    const auto bytes = static_cast<std::uint32_t>(end - p);                   \
    const auto c = SetUp();                                                   \
    Starts starts;                                                            \
    std::uint32_t after = 0; /* where the last point taken ends */            \
    std::size_t k = 0;                                                        \
    for (; k < most; ++k) {                                                   \
      if (starts.Left() < 2) {                                                \
        starts.Compact();                                                     \
        while (starts.Left() < Starts::kAhead && starts.Block() < bytes)      \
          starts.Add(Places(starts.In(Spaces(p + starts.Block(), c)),         \
                            starts.Block(), starts.End()));                   \
        if (starts.Left() < 2) break;                                         \
      }                                                                       \
      const std::uint32_t* const point = starts.TakePoint();                  \
      const auto lanes = Lanes(p + point[0], p + point[1]);                   \
      Token tx{};                                                             \
      Token ty{};                                                             \
      if (!FrameTokens(Classify(lanes, c), tx, ty)) break;                    \
      if (!Convert(Integers(lanes, tx, ty, c), Signs(lanes, c), tx, ty,       \
                   c.rounding, x[k], y[k]))                                   \
        break;                                                                \
      after = point[1] + ty.size;                                             \
    }                                                                         \
    *stop = p + after;                                                        \
    return k;                                                                 \
  }

// Each kernel loads its constants once before its loop, through a pointer
// that the compiler cannot see through, as GCC would otherwise build some
// anew for every point, in two or three instructions each, where a load
// folds into the instruction that uses it. These are Convert's, for every
// kernel.
struct Rounding {
  __m128d eightDigits;
  __m128i midpoint;
  __m128i fraction;
  __m128i margin;
};

// SSE4.2 (with SSSE3's byte shuffle): 16 bytes a vector, a token each.
// Every processor with SSE4.2 counts bits with POPCNT.

#define LEGKOZELEBB_SSE42 "sse4.2,popcnt"

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42) inline __m128i Load16(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

template <class T, T kValue>
LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline __m128i Repeat128() {
  return Load16(Opaque(Repeated<T, kValue>::kValues.data()));
}

// A point's floats, from its tokens' integers as four 32-bit elements: the
// first eight digits of each, then the last eight of each; and their signs,
// in the sign bits of the first two elements. The integers
// are exact (below 2^53), each power of ten is off by half an ulp at most,
// and the product by as much again: so the product lies within 2 ulps of
// the exact value, in the range of normal floats, and rounds to the float
// nearest to it, unless it lies that near to a midpoint between two
// floats. Those few are declined, with a margin: the portable reader
// rounds them exactly. A multiplication, as a division waits far longer;
// both values at once, in a vector. Every kernel's processor has these
// SSE4.2 instructions.
constexpr std::int64_t kMidpoint = std::int64_t{1} << 28;  // see below
constexpr std::int64_t kMargin = 4;                        // ulps

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline bool Convert(__m128i eights, __m128i signs, const Token& x,
                    const Token& y, const Rounding& c, float& fx, float& fy) {
  const __m128d high = _mm_cvtepi32_pd(eights);
  const __m128d low = _mm_cvtepi32_pd(_mm_unpackhi_epi64(eights, eights));
  const __m128d integers =
      _mm_add_pd(_mm_mul_pd(high, c.eightDigits), low);  // exact
  const __m128d magnitudes = _mm_mul_pd(
      integers, _mm_setr_pd(kLayouts.Of(x).scale, kLayouts.Of(y).scale));
  // Of the 29 bits of a double's fraction that a float has no room for,
  // a midpoint has the first set and the rest clear.
  const __m128i near = _mm_and_si128(
      _mm_sub_epi64(_mm_castpd_si128(magnitudes), c.midpoint), c.fraction);
  const __m128i clear = _mm_cmpgt_epi64(near, c.margin);
  if (_mm_movemask_pd(_mm_castsi128_pd(clear)) != 3) return false;
  // Rounding is the same either side of zero, so the sign goes last.
  const __m128 floats =
      _mm_xor_ps(_mm_cvtpd_ps(magnitudes), _mm_castsi128_ps(signs));
  fx = _mm_cvtss_f32(floats);
  fy = _mm_cvtss_f32(_mm_movehdup_ps(floats));
  return true;
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42) inline Rounding SetUpRounding() {
  return {_mm_loadu_pd(Opaque(kEightDigits.data())),
          Repeat128<std::int64_t, kMidpoint - kMargin>(),
          Repeat128<std::int64_t, 2 * kMidpoint - 1>(),
          Repeat128<std::int64_t, 2 * kMargin>()};
}

struct ConstantsSse42 {
  __m128i whitespace;
  __m128i zero;
  __m128i nine;
  __m128i dot;
  __m128i minus;
  __m128i plus;
  __m128i tens;
  __m128i hundreds;
  __m128i tenThousands;
  Rounding rounding;
};

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42) inline ConstantsSse42 SetUpSse42() {
  ConstantsSse42 c{};
  c.whitespace = Load16(Opaque(kWhitespace.bytes.data()));
  c.zero = Repeat128<char, '0'>();
  c.nine = Repeat128<char, '9' - '0'>();
  c.dot = Repeat128<char, '.'>();
  c.minus = Repeat128<char, '-'>();
  c.plus = Repeat128<char, '+'>();
  c.tens = Repeat128<std::int16_t, kTensAndOnes>();
  c.hundreds = Repeat128<std::int32_t, kHundredsAndOnes>();
  c.tenThousands = Repeat128<std::int32_t, kTenThousandsAndOnes>();
  c.rounding = SetUpRounding();
  return c;
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42) inline std::uint32_t Bits(__m128i bytes) {
  return static_cast<std::uint16_t>(_mm_movemask_epi8(bytes));
}

// Digits: one compare of the unsigned distance from '0', as the vector
// units compare only for equality and signed order.
LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline __m128i IsDigit(__m128i v, const ConstantsSse42& c) {
  const __m128i offset = _mm_sub_epi8(v, c.zero);
  return _mm_cmpeq_epi8(_mm_min_epu8(offset, c.nine), offset);
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline __m128i IsSpace(__m128i v, const ConstantsSse42& c) {
  return _mm_cmpeq_epi8(_mm_shuffle_epi8(c.whitespace, v), v);
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline std::uint64_t SpacesSse42(const char* p, const ConstantsSse42& c) {
  std::uint64_t space = 0;
  for (unsigned at = 0; at < kBlock; at += kLane)
    space |= std::uint64_t{Bits(IsSpace(Load16(p + at), c))} << at;
  return space;
}

struct LanesSse42 {
  __m128i x;
  __m128i y;
};

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline LanesSse42 LoadSse42(const void* x, const void* y) {
  return {Load16(x), Load16(y)};
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline std::uint32_t Both(__m128i x, __m128i y) {
  return Bits(x) | Bits(y) << kLane;
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline Classes ClassifySse42(const LanesSse42& lanes, const ConstantsSse42& c) {
  const __m128i xMinus = _mm_cmpeq_epi8(lanes.x, c.minus);
  const __m128i yMinus = _mm_cmpeq_epi8(lanes.y, c.minus);
  return {Both(IsSpace(lanes.x, c), IsSpace(lanes.y, c)),
          Both(IsDigit(lanes.x, c), IsDigit(lanes.y, c)),
          Both(_mm_cmpeq_epi8(lanes.x, c.dot), _mm_cmpeq_epi8(lanes.y, c.dot)),
          Both(_mm_or_si128(xMinus, _mm_cmpeq_epi8(lanes.x, c.plus)),
               _mm_or_si128(yMinus, _mm_cmpeq_epi8(lanes.y, c.plus)))};
}

// The sign bits of a point's two floats, from the lanes' bytes that are
// '-', all ones: a shift leaves the lowest bit of each first byte.
LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline __m128i SignBits(__m128i xMinus, __m128i yMinus) {
  constexpr int kSignBit = 31;  // of a float
  return _mm_slli_epi32(_mm_unpacklo_epi32(xMinus, yMinus), kSignBit);
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline __m128i SignsSse42(const LanesSse42& lanes, const ConstantsSse42& c) {
  return SignBits(_mm_cmpeq_epi8(lanes.x, c.minus),
                  _mm_cmpeq_epi8(lanes.y, c.minus));
}

// A token's digit values, the full stop dropped and a sign cleared,
// right-aligned, to two integers of eight digits each, in 32-bit elements:
// pairs, then fours, a multiply-add each; the last multiply-add, of each
// two fours, is the caller's, after packing.
LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline __m128i Fours(__m128i lane, const Token& token,
                     const ConstantsSse42& c) {
  const __m128i values =
      _mm_and_si128(_mm_sub_epi8(lane, c.zero), IsDigit(lane, c));
  const __m128i digits = _mm_shuffle_epi8(values, Load16(Shuffle(token)));
  return _mm_madd_epi16(_mm_maddubs_epi16(digits, c.tens), c.hundreds);
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_SSE42)
inline __m128i IntegersSse42(const LanesSse42& lanes, const Token& x,
                             const Token& y, const ConstantsSse42& c) {
  const __m128i fours =
      _mm_packus_epi32(Fours(lanes.x, x, c), Fours(lanes.y, y, c));
  const __m128i eights = _mm_madd_epi16(fours, c.tenThousands);
  return _mm_shuffle_epi32(eights, _MM_SHUFFLE(3, 1, 2, 0));
}

LEGKOZELEBB_KERNEL_LOOP(PointsSse42, LEGKOZELEBB_SSE42, SetUpSse42, SpacesSse42,
                        Places, LoadSse42, ClassifySse42, IntegersSse42,
                        SignsSse42)

// AVX2: 32 bytes a vector, so a block in two, and both of a point's tokens
// in one, a lane each. Every processor with AVX2 has BMI1 and BMI2, whose
// shifts and bit scans the framing wants.

#define LEGKOZELEBB_AVX2 "avx2,bmi,bmi2," LEGKOZELEBB_SSE42

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2) inline __m256i Load32(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

template <class T, T kValue>
LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2)
inline __m256i Repeat256() {
  return Load32(Opaque(Repeated<T, kValue>::kValues.data()));
}

struct ConstantsAvx2 {
  __m256i whitespace;
  __m256i zero;
  __m256i nine;
  __m256i dot;
  __m256i minus;
  __m256i plus;
  __m256i tens;
  __m256i hundreds;
  __m256i tenThousands;
  Rounding rounding;
};

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2) inline ConstantsAvx2 SetUpAvx2() {
  ConstantsAvx2 c{};
  c.whitespace = Load32(Opaque(kWhitespace.bytes.data()));
  c.zero = Repeat256<char, '0'>();
  c.nine = Repeat256<char, '9' - '0'>();
  c.dot = Repeat256<char, '.'>();
  c.minus = Repeat256<char, '-'>();
  c.plus = Repeat256<char, '+'>();
  c.tens = Repeat256<std::int16_t, kTensAndOnes>();
  c.hundreds = Repeat256<std::int32_t, kHundredsAndOnes>();
  c.tenThousands = Repeat256<std::int32_t, kTenThousandsAndOnes>();
  c.rounding = SetUpRounding();
  return c;
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2) inline std::uint32_t Bits(__m256i bytes) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2)
inline __m256i IsDigit(__m256i v, const ConstantsAvx2& c) {
  const __m256i offset = _mm256_sub_epi8(v, c.zero);
  return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, c.nine), offset);
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2)
inline __m256i IsSpace(__m256i v, const ConstantsAvx2& c) {
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(c.whitespace, v), v);
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2)
inline std::uint64_t SpacesAvx2(const char* p, const ConstantsAvx2& c) {
  return Bits(IsSpace(Load32(p), c)) |
         std::uint64_t{Bits(IsSpace(Load32(p + kBlock / 2), c))}
             << (kBlock / 2);
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2)
inline __m256i LoadAvx2(const void* x, const void* y) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(Load16(x)), Load16(y),
                                 1);
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2)
inline Classes ClassifyAvx2(__m256i lanes, const ConstantsAvx2& c) {
  const __m256i minus = _mm256_cmpeq_epi8(lanes, c.minus);
  return {Bits(IsSpace(lanes, c)), Bits(IsDigit(lanes, c)),
          Bits(_mm256_cmpeq_epi8(lanes, c.dot)),
          Bits(_mm256_or_si256(minus, _mm256_cmpeq_epi8(lanes, c.plus)))};
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2)
inline __m128i SignsAvx2(__m256i lanes, const ConstantsAvx2& c) {
  const __m256i minus = _mm256_cmpeq_epi8(lanes, c.minus);
  return SignBits(_mm256_castsi256_si128(minus),
                  _mm256_extracti128_si256(minus, 1));
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX2)
inline __m128i IntegersAvx2(__m256i lanes, const Token& x, const Token& y,
                            const ConstantsAvx2& c) {
  const __m256i values =
      _mm256_and_si256(_mm256_sub_epi8(lanes, c.zero), IsDigit(lanes, c));
  const __m256i digits =
      _mm256_shuffle_epi8(values, LoadAvx2(Shuffle(x), Shuffle(y)));
  const __m256i fours =
      _mm256_madd_epi16(_mm256_maddubs_epi16(digits, c.tens), c.hundreds);
  const __m256i eights =
      _mm256_madd_epi16(_mm256_packus_epi32(fours, fours), c.tenThousands);
  return _mm_unpacklo_epi32(_mm256_castsi256_si128(eights),
                            _mm256_extracti128_si256(eights, 1));
}

LEGKOZELEBB_KERNEL_LOOP(PointsAvx2, LEGKOZELEBB_AVX2, SetUpAvx2, SpacesAvx2,
                        Places, LoadAvx2, ClassifyAvx2, IntegersAvx2, SignsAvx2)

// AVX-512 (BW, VL and VBMI2): 64 bytes a vector, compared straight into a
// bit mask, so a block in one, and the places of its starts packed with one
// compress; the tokens as with AVX2.

#define LEGKOZELEBB_AVX512 \
  "avx512f,avx512bw,avx512vl,avx512vbmi2," LEGKOZELEBB_AVX2

// The bytes 0 to 63, each its own place.
struct Places64 {
  std::array<std::uint8_t, kBlock> bytes{};
  constexpr Places64() {
    for (unsigned at = 0; at < kBlock; ++at)
      bytes[at] = static_cast<std::uint8_t>(at);
  }
};
constexpr Places64 kPlaces64;

// Places with the places of the set bits packed as bytes, then widened to
// 32 bits, 16 at a time: the first 16 whether there are so many or not.
// (The masked forms, all bits set, keep GCC from warning of the undefined
// vector that the plain ones start from.)
LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX512)
inline unsigned PlacesAvx512(std::uint64_t bits, std::uint32_t block,
                             std::uint32_t* out) {
  constexpr unsigned kAtOnce = 16;
  constexpr __mmask16 kAll = 0xFFFF;  // 16 elements
  constexpr __mmask8 kFour = 0xF;     // of 32 bits in 128
  const __m512i base = _mm512_set1_epi32(static_cast<int>(block));
  __m512i places = _mm512_maskz_compress_epi8(
      bits, _mm512_loadu_si512(kPlaces64.bytes.data()));
  const unsigned count = CountBits(bits);
  for (unsigned at = 0;;) {
    const __m128i bytes = _mm512_maskz_extracti32x4_epi32(kFour, places, 0);
    _mm512_storeu_si512(
        out + at,
        _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(kAll, bytes), base));
    at += kAtOnce;
    if (at >= count) break;
    places = _mm512_maskz_shuffle_i32x4(kAll, places, places,
                                        _MM_SHUFFLE(0, 3, 2, 1));
  }
  return count;
}

LEGKOZELEBB_TARGET(LEGKOZELEBB_AVX512)
inline std::uint64_t SpacesAvx512(const char* p, const ConstantsAvx2& c) {
  const __m512i v = _mm512_loadu_si512(p);
  static_cast<void>(c);  // a table of 64 bytes, loaded once a block
  const __m512i table = _mm512_loadu_si512(kWhitespace.bytes.data());
  return _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(table, v), v);
}

LEGKOZELEBB_KERNEL_LOOP(PointsAvx512, LEGKOZELEBB_AVX512, SetUpAvx2,
                        SpacesAvx512, PlacesAvx512, LoadAvx2, ClassifyAvx2,
                        IntegersAvx2, SignsAvx2)

// Which kernel the processor can run: the widest, unless the build forces
// one.
PointKernel ChooseKernel() {
#if defined(LEGKOZELEBB_KERNEL) && LEGKOZELEBB_KERNEL == 2
  return PointsSse42;
#elif defined(LEGKOZELEBB_KERNEL) && LEGKOZELEBB_KERNEL == 3
  return PointsAvx2;
#elif defined(LEGKOZELEBB_KERNEL) && LEGKOZELEBB_KERNEL == 4
  return PointsAvx512;
#elif defined(_MSC_VER)
  // cpuid leaf 1 ecx bits 20 and 23 are SSE4.2 and POPCNT; leaf 7 ebx
  // bits 3, 5, 8, 30 and 31 are BMI1, AVX2, BMI2, AVX-512 BW and VL, and
  // its ecx bit 6 AVX-512 VBMI2; xgetbv says which registers the system
  // saves.
  std::array<int, 4> leaf1{};
  std::array<int, 4> leaf7{};
  __cpuid(leaf1.data(), 1);
  __cpuidex(leaf7.data(), 7, 0);
  const bool osxsave = (leaf1[2] & (1 << 27)) != 0;
  const unsigned long long saved = osxsave ? _xgetbv(0) : 0;
  const bool avx = (saved & 0x6) == 0x6;
  const bool avx512 = avx && (saved & 0xE0) == 0xE0;
  const bool sse42 = (leaf1[2] & (1 << 20)) != 0 && (leaf1[2] & (1 << 23)) != 0;
  const bool avx2 = sse42 && avx && (leaf7[1] & (1 << 3)) != 0 &&
                    (leaf7[1] & (1 << 5)) != 0 && (leaf7[1] & (1 << 8)) != 0;
  if (avx2 && avx512 && (leaf7[1] & (1 << 30)) != 0 &&
      (leaf7[1] & (1 << 31)) != 0 && (leaf7[2] & (1 << 6)) != 0)
    return PointsAvx512;
  if (avx2) return PointsAvx2;
  if (sse42) return PointsSse42;
  return nullptr;
#else
  __builtin_cpu_init();
  const bool sse42 =
      __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("popcnt");
  const bool avx2 = sse42 && __builtin_cpu_supports("avx2") &&
                    __builtin_cpu_supports("bmi") &&
                    __builtin_cpu_supports("bmi2");
  if (avx2 && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") &&
      __builtin_cpu_supports("avx512vbmi2"))
    return PointsAvx512;
  if (avx2) return PointsAvx2;
  if (sse42) return PointsSse42;
  return nullptr;
#endif
}

}  // namespace

#else

namespace {
PointKernel ChooseKernel() { return nullptr; }
}  // namespace

#endif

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
