// A libFuzzer target that runs the whole program in this process on input
// that the fuzzer chooses, and checks everything the program does against a
// model written apart from the program's reader: what goes to standard
// output and standard error, in what order, what had been flushed before
// each read of standard input, and the exit status.
//
// The fuzzer's input is four bytes that say how standard input behaves,
// then the bytes of standard input:
//   byte 0, bits 0-1  how the bytes arrive: 0 whole (as much as each read
//                     asks), 1 one byte a read, 2 reads of random sizes,
//                     3 a line a read, as a terminal passes typed lines: a
//                     byte 0x04 (Ctrl-D) ends a read without being read,
//                     and on an empty line ends the input
//           bit 2     standard input is a terminal
//           bits 3-4  what the size of the rest of the file says: 0 nothing
//                     (a pipe), 1 the truth, 2 a lie, 3 a failure
//           bit 5     reads may be interrupted by a signal (EINTR), as
//                     when the program is stopped and continued
//           bit 6     one read fails (EIO)
//           bit 7     line breaks are CR LF, as on Windows
//   bytes 1-2, and bits 0-4 of byte 3: the seed of the random choices
//   byte 3, bit 5     standard output and standard error are one file or
//                     pipe, where neither is a terminal
//           bit 6     standard output is a terminal
//           bit 7     standard error is a terminal
// Where standard input and output are both terminals, whether a read's line
// was typed ahead, before the prompts were shown, is a random choice too.
// Each input is run through the program with no vector kernel and with
// each kernel that this processor runs, each run checked against the model.
//
// Replay a finding:  legkozelebb_fuzz crash-<hash>
// Make the seeds:    python3 tests/fuzz/make_seeds.py DIR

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
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// The program itself, with its entry renamed, as libFuzzer has the main
// function, and its system calls and its kernel answered below.
#define LEGKOZELEBB_SYSTEM_SUPPLIED
#define LEGKOZELEBB_KERNEL_SUPPLIED
#define main LegkozelebbMain
#include "../../main.cpp"
#undef main

namespace fuzz {

// ---------------------------------------------------------------------------
// The world the program runs in: standard input as the fuzzer says, and a
// log of what the program does to it.
// ---------------------------------------------------------------------------

enum class Delivery { kWhole, kByte, kRandom, kLine };
enum class SizeReport { kNone, kTruth, kLie, kFailure };

struct Config {
  Delivery delivery = Delivery::kWhole;
  bool terminal = false;
  bool outputTerminal = false;
  bool errorTerminal = false;
  bool oneLog = false;
  SizeReport size = SizeReport::kNone;
  bool interrupts = false;
  bool failingRead = false;
  bool crlf = false;
  std::uint32_t seed = 0;
};

constexpr std::size_t kHeader = 4;

Config ParseConfig(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, kHeader> header{};
  std::copy_n(data, std::min(size, kHeader), header.begin());
  Config config;
  config.delivery = static_cast<Delivery>(header[0] & 3U);
  config.terminal = (header[0] & 4U) != 0;
  config.size = static_cast<SizeReport>((header[0] >> 3U) & 3U);
  config.interrupts = (header[0] & 32U) != 0;
  config.failingRead = (header[0] & 64U) != 0;
  config.crlf = (header[0] & 128U) != 0;
  config.seed = header[1] | (header[2] << 8U) | ((header[3] & 0x1FU) << 16U);
  config.oneLog = (header[3] & 0x20U) != 0;
  config.outputTerminal = (header[3] & 0x40U) != 0;
  config.errorTerminal = (header[3] & 0x80U) != 0;
  return config;
}

// One event: standard output as flushed ('o'), a line on standard error
// ('e'), a read ('r': the bytes it returned; 'f': it failed; 'c': a signal
// interrupted it, as when the program is stopped and continued).
struct Event {
  char kind;
  std::string bytes;
  bool operator==(const Event& other) const {
    return kind == other.kind && bytes == other.bytes;
  }
};
using Log = std::vector<Event>;

void Append(Log& log, char kind, const char* bytes, std::size_t size) {
  if (kind == 'o' && size == 0) return;
  if (kind == 'o' && !log.empty() && log.back().kind == 'o')
    log.back().bytes.append(bytes, size);
  else
    log.push_back({kind, std::string(bytes, size)});
}

// A small generator of the random choices, the same on every platform.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761U + 1) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13U;
    state_ ^= state_ >> 17U;
    state_ ^= state_ << 5U;
    return state_;
  }
  std::size_t Below(std::size_t limit) { return Next() % limit; }

 private:
  std::uint32_t state_;
};

// Standard input as the configuration says it behaves.
class Stdin {
 public:
  Stdin(const Config& config, const std::uint8_t* data, std::size_t size)
      : config_(config),
        bytes_(reinterpret_cast<const char*>(data), size),
        random_(config.seed),
        failAt_(config.failingRead ? random_.Below(6) : SIZE_MAX),
        // A lie of up to a mebibyte either way: below zero, as when the
        // file shrank under the read position.
        lie_(static_cast<std::int64_t>(random_.Below(2U << 20U)) - (1 << 20)) {}

  std::ptrdiff_t Read(char* buffer, std::size_t size, Log& log) {
    if (config_.interrupts && random_.Below(3) == 0) {
      Append(log, 'c', "", 0);
      errno = EINTR;
      return -1;
    }
    if (reads_++ == failAt_) {
      Append(log, 'f', "", 0);
      errno = EIO;
      return -1;
    }
    const std::size_t chunk = std::min(NextChunk(), size);
    Append(log, 'r', bytes_.data() + next_, chunk);
    std::memcpy(buffer, bytes_.data() + next_, chunk);
    next_ += chunk;
    // The Ctrl-D that ended a typed read is not read.
    if (config_.delivery == Delivery::kLine && next_ < bytes_.size() &&
        bytes_[next_] == '\x04')
      ++next_;
    return static_cast<std::ptrdiff_t>(chunk);
  }

  // Whether the next read was typed ahead: a random answer, kept apart
  // from the log, as a full output buffer may be flushed before or after.
  bool TypedAhead() {
    answers_.push_back(random_.Below(3) == 0);
    return answers_.back();
  }
  const std::vector<bool>& Answers() const { return answers_; }

  std::int64_t BytesLeft() {
    switch (config_.size) {
      case SizeReport::kNone:
      case SizeReport::kFailure:
        return -1;
      case SizeReport::kTruth:
        return static_cast<std::int64_t>(bytes_.size() - next_);
      case SizeReport::kLie:
        break;
    }
    return lie_;
  }

 private:
  std::size_t NextChunk() {
    const std::size_t left = bytes_.size() - next_;
    switch (config_.delivery) {
      case Delivery::kWhole:
        return left;
      case Delivery::kByte:
        return std::min<std::size_t>(left, 1);
      case Delivery::kRandom:
        if (left == 0) return 0;
        // Mostly short reads, now and then a long one.
        return 1 + random_.Below(random_.Below(4) == 0
                                     ? left
                                     : std::min<std::size_t>(left, 16));
      case Delivery::kLine:
        break;
    }
    const auto start = bytes_.begin() + static_cast<std::ptrdiff_t>(next_);
    const auto stop = std::find_if(
        start, bytes_.end(), [](char c) { return c == '\n' || c == '\x04'; });
    return static_cast<std::size_t>(stop - start) +
           (stop != bytes_.end() && *stop == '\n' ? 1 : 0);
  }

  Config config_;
  std::string bytes_;
  Random random_;
  std::size_t failAt_;
  std::int64_t lie_;
  std::size_t next_ = 0;
  std::size_t reads_ = 0;
  std::vector<bool> answers_;
};

// What the program writes to a stream, into the log.
class Capture : public std::streambuf {
 public:
  Capture(Log& log, char kind) : log_(log), kind_(kind) {}

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char byte = traits_type::to_char_type(c);
      Append(log_, kind_, &byte, 1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize size) override {
    Append(log_, kind_, bytes, static_cast<std::size_t>(size));
    return size;
  }

 private:
  Log& log_;
  char kind_;
};

// The run in progress, for the system functions the program calls.
struct World {
  Config config;
  Stdin* in = nullptr;
  Log* log = nullptr;
  const Kernel* kernel = nullptr;
  Random* writes = nullptr;  // where writes are interrupted, or come back short
};
World world;

}  // namespace fuzz

// The system calls of the program, answered by the world above.
namespace {
void SetBinary() {}
const char* LineBreak() { return fuzz::world.config.crlf ? "\r\n" : "\n"; }
bool IsTerminal(int stream) {
  const fuzz::Config& config = fuzz::world.config;
  return stream == kStandardInput    ? config.terminal
         : stream == kStandardOutput ? config.outputTerminal
                                     : config.errorTerminal;
}
std::ptrdiff_t ReadOnce(char* buffer, std::size_t size) {
  return fuzz::world.in->Read(buffer, size, *fuzz::world.log);
}
// Where reads are interrupted, writes are too, as by the same stop and
// continue; and those of standard output may take a part of their bytes,
// as a pipe that fills does. Neither may change a byte of what arrives.
std::ptrdiff_t WriteOnce(int stream, const char* bytes, std::size_t size) {
  fuzz::World& world = fuzz::world;
  const bool output = stream == kStandardOutput;
  if (world.config.interrupts && world.writes->Below(4) == 0) {
    errno = EINTR;
    return -1;
  }
  const std::size_t taken = world.config.interrupts && output && size > 1 &&
                                    world.writes->Below(4) == 0
                                ? 1 + world.writes->Below(size - 1)
                                : size;
  fuzz::Append(*world.log, output ? 'o' : 'e', bytes, taken);
  return static_cast<std::ptrdiff_t>(taken);
}
bool CloseOutput() { return true; }
bool SameFile(int /*stream*/, int /*other*/) {
  return fuzz::world.config.oneLog;
}
// A file is what tells its size, truly or not.
bool IsRegularFile(int /*stream*/) {
  const fuzz::SizeReport size = fuzz::world.config.size;
  return size == fuzz::SizeReport::kTruth || size == fuzz::SizeReport::kLie;
}
std::int64_t FileBytesLeft() { return fuzz::world.in->BytesLeft(); }
// Memory from the allocator that AddressSanitizer watches, and no more of it
// than the points need: a count that lies would cost what it promises.
bool ReservesAddressSpace() { return false; }
void* MapMemory(std::size_t bytes) { return std::malloc(bytes); }
void UnmapMemory(void* memory, std::size_t /*bytes*/) { std::free(memory); }
void HoldOwnWindow() {}
bool EndOfInputEndsLine() { return false; }
bool TypedAhead() { return fuzz::world.in->TypedAhead(); }
void InterruptReadsOnContinue() {}
// Each interruption is a stop by the terminal's job control, after which
// the shell wrote on the screen, in the foreground.
bool ConsumeTerminalStop() { return true; }
bool InForeground() { return true; }
const Kernel& ChooseKernel() { return *fuzz::world.kernel; }
}  // namespace

namespace fuzz {

// ---------------------------------------------------------------------------
// The model: what the program must do, from its documented rules, read a
// byte at a time from the reads that the program made.
// ---------------------------------------------------------------------------

const char* const kReadError = "Hiba: a bemenet olvasasa nem sikerult.";
const char* const kNotWhole = "Hiba: a pontok szama nem egesz szam.";

// A run that ends: its error line.
struct Fatal {
  std::string line;
};
// A value that cannot be taken: its error line.
struct BadValue {
  std::string line;
};
// The model needs a read that the program did not make.
struct Starved {};

bool Space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}
bool Digit(int c) { return c >= '0' && c <= '9'; }

// The squared distance of a point from the origin, exactly: a float is
// m x 2^e with e >= -149, so its square times 2^298 is a whole number, held
// here in 16-bit limbs.
using Key = std::array<std::uint32_t, 36>;

void AddSquare(Key& key, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const std::uint32_t field = (bits >> 23U) & 0xFFU;
  const std::uint64_t m = (bits & 0x7FFFFFU) | (field != 0 ? 0x800000U : 0U);
  const int e = field != 0 ? static_cast<int>(field) - 150 : -149;
  const int shift = 2 * e + 298;
  std::uint64_t carry = (m * m) << static_cast<unsigned>(shift % 16);
  for (auto limb = static_cast<std::size_t>(shift / 16); carry != 0; ++limb) {
    carry += key.at(limb);
    key.at(limb) = carry & 0xFFFFU;
    carry >>= 16U;
  }
}

bool Less(const Key& a, const Key& b) {
  return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(),
                                      b.rend());
}

// What a person sees: the screen's last line, where standard input,
// output or error is a terminal. The program's output shows there where it
// goes to a terminal, and the terminal echoes typing there where standard
// input is one: a piece typed after the program asked (a line ended with
// Enter, or handed over with Ctrl-D), at the cursor. Lines typed ahead were
// echoed before the prompts, where the cursor was then: they are no part
// of the line now.
struct Screen {
  std::string line;         // since the last line break
  std::string afterPrompt;  // what was typed, or shown as typed, after the
                            // prompt on it
  bool typedLast = false;   // the line ends with text typed with no Enter

  void Ended() {
    line.clear();
    afterPrompt.clear();
    typedLast = false;
  }
  void Prompted(const std::string& prompt) {
    line += prompt;
    afterPrompt.clear();
  }
  void Typed(const std::string& piece) {
    const std::size_t lineBreak = piece.rfind('\n');
    if (lineBreak != std::string::npos) Ended();
    const std::string rest =
        lineBreak == std::string::npos ? piece : piece.substr(lineBreak + 1);
    line += rest;
    afterPrompt += rest;
    typedLast = !rest.empty();
  }
};

// The rules, as the README gives them to users, applied to the reads that
// the program made, a byte at a time.
class Model {
 public:
  Model(const Config& config, const Log& programLog,
        const std::vector<bool>& answers)
      : config_(config), answers_(answers) {
    for (const Event& event : programLog)
      if (event.kind == 'r' || event.kind == 'f' || event.kind == 'c')
        reads_.push_back(event);
  }
  // Whether the program asked as often as the model did.
  bool AskedAlike() const { return answer_ == answers_.size(); }

  // The log of the run as the rules say, and its exit status.
  int Run(Log& log) {
    log_ = &log;
    try {
      Dialogue();
      return 0;
    } catch (const Fatal& fatal) {
      StartScreenLine();
      Error(fatal.line);
      return 1;
    }
  }

 private:
  // A person types and sees the prompts: standard input and output are the
  // terminal.
  bool AtScreen() const { return config_.terminal && config_.outputTerminal; }
  // Output and error lines in one file or pipe.
  bool OneLog() const {
    return !config_.outputTerminal && !config_.errorTerminal && config_.oneLog;
  }

  void Dialogue() {
    const std::int64_t n = Ask("Hany pont lesz?", [&] {
      ByteOrderMark();
      return ReadCount();
    });
    std::vector<float> x;
    std::vector<float> y;
    for (std::int64_t i = 1; i <= n; ++i) {
      const std::string number = std::to_string(i);
      x.push_back(Ask("Kerem a(z)" + number + ". pont elso koordinatajat",
                      [&] { return ReadCoordinate(number, "elso"); }));
      y.push_back(Ask("Kerem a(z)" + number + ". pont masodik koordinatajat",
                      [&] { return ReadCoordinate(number, "masodik"); }));
    }
    std::size_t best = 0;
    Key bestKey{};
    for (std::size_t i = 0; i < x.size(); ++i) {
      Key key{};
      AddSquare(key, x[i]);
      AddSquare(key, y[i]);
      if (i == 0 || Less(key, bestKey)) {
        best = i;
        bestKey = key;
      }
    }
    if (GoesOn()) {
      // A line of its own on standard error, on the screen or in one log;
      // standard output is left as it is.
      if ((config_.errorTerminal && !screen_.line.empty()) ||
          (OneLog() && OutputOpen())) {
        Flush();
        Append(*log_, 'e', "\n", 1);
      }
      screen_.Ended();
      LogLineEnded();
      const std::string count = std::to_string(n);
      Error("Figyelem: a bemenet a(z) " + count +
            ". pont utan is folytatodik; a pontok szama " + count + ".");
    }
    // The result line starts a line of its own after text typed with no
    // Enter; where only standard error is the screen, that line is ended
    // there, for the shell's prompt.
    if (screen_.typedLast && config_.outputTerminal) {
      out_ += LineBreak();
      screen_.Ended();
    } else if (screen_.typedLast && config_.errorTerminal) {
      Flush();
      Append(*log_, 'e', "\n", 1);
      screen_.Ended();
    }
    out_ += "A(z) " + std::to_string(best + 1) +
            ".pont van legkozelebb az origohoz" + LineBreak();
    Flush();
  }

  // Whether a regular file holds more than whitespace after the last
  // point: it is read to its end, or to a read that fails, which hides the
  // rest.
  bool GoesOn() {
    if (!IsRegularFile(kStandardInput)) return false;
    try {
      for (;;) {
        while (next_ < chunk_.size() && Space(chunk_[next_])) ++next_;
        if (next_ < chunk_.size()) return true;
        if (ended_) return false;
        Read(false);
      }
    } catch (const Fatal&) {
      return false;
    }
  }
  // Whether standard output so far ends inside a line.
  bool OutputOpen() const {
    return (out_.empty() ? lastOut_ : out_.back()) != '\n';
  }

  // A prompt and its answer; at a terminal a bad answer is reported, what
  // was typed after it before the error line showed dropped, and the
  // prompt written again.
  template <class Read>
  auto Ask(const std::string& prompt, Read read) -> decltype(read()) {
    for (bool again = false;; again = true) {
      Prompt(prompt, again);
      try {
        return read();
      } catch (const BadValue& bad) {
        if (!config_.terminal) throw Fatal{bad.line};
        StartScreenLine();
        Error(bad.line);
        DropTypedLine();
      }
    }
  }

  // A prompt. Asked again, it is written only where a person sees it, the
  // screen. After text typed with no Enter, it starts a line of its own. At
  // the screen, an answer typed before it appeared (in the line read, or in
  // lines typed ahead) is shown after it as typed: its line is ended, but
  // where the answer runs to the end of a piece that Ctrl-D handed over,
  // when digits typed next join it.
  void Prompt(const std::string& prompt, bool again) {
    if (again && !config_.outputTerminal) return;
    const bool ahead = AtScreen() && AnswerTypedAhead();
    prompt_ = prompt;
    if (config_.outputTerminal && screen_.typedLast) {
      out_ += LineBreak();
      screen_.Ended();
    }
    out_ += prompt;
    if (config_.outputTerminal) screen_.Prompted(prompt);
    if (!ahead) return;
    std::size_t stop = next_;
    while (stop < chunk_.size() && !Space(chunk_[stop])) ++stop;
    const std::string answer = chunk_.substr(next_, stop - next_);
    out_ += answer;
    if (stop == chunk_.size() && !ended_) {
      screen_.Typed(answer);
    } else {
      out_ += LineBreak();
      screen_.Ended();
    }
  }
  bool AnswerTypedAhead() {
    for (;;) {
      while (next_ < chunk_.size() && Space(chunk_[next_])) ++next_;
      if (next_ < chunk_.size()) return true;
      if (ended_) return false;
      if (answer_ == answers_.size()) throw Starved{};
      if (!answers_[answer_++] || !Read(true)) return false;
    }
  }
  std::string EndedBefore() const {
    return ctrlZ_ ? "Hiba: Ctrl-Z zarta a bemenetet, hianyzik "
                  : "Hiba: a bemenet veget ert, hianyzik ";
  }

  // At the very start: UTF-8's byte-order mark is skipped, UTF-16's ends
  // the run, and a start of either that goes on otherwise is a bad count.
  // Only the input's first bytes can be a mark.
  void ByteOrderMark() {
    const std::string utf8 = "\xEF\xBB\xBF";
    const int first = Peek();
    if (readBefore_ || next_ != 0) return;
    if (first == 0xEF) {
      for (const char mark : utf8) {
        if (Peek() != static_cast<unsigned char>(mark))
          throw BadValue{kNotWhole};
        Take();
      }
    } else if (first == 0xFF || first == 0xFE) {
      Take();
      if (Peek() == (first == 0xFF ? 0xFE : 0xFF))
        throw Fatal{
            "Hiba: a bemenet UTF-16 kodolasu; mentse UTF-8 vagy ANSI "
            "kodolassal."};
      throw BadValue{kNotWhole};
    }
  }

  std::int64_t ReadCount() {
    if (!SkipSpace()) throw Fatal{EndedBefore() + "a pontok szama."};
    std::string token;
    // sign? digits
    while (Digit(Peek()) || (token.empty() && (Peek() == '+' || Peek() == '-')))
      token += Take();
    if (!Digit(token.empty() ? 0 : token.back()) || !Ends(Peek()))
      throw BadValue{kNotWhole};
    const bool negative = token[0] == '-';
    std::string digits = token.substr(token[0] == '+' || negative ? 1 : 0);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (negative || digits.empty())
      throw BadValue{"Hiba: legalabb egy pont kell."};
    if (digits.size() > 10 || (digits.size() == 10 && digits > "2147483647"))
      throw BadValue{"Hiba: a pontok szama tul nagy (legfeljebb 2147483647)."};
    return std::stoll(digits);
  }

  float ReadCoordinate(const std::string& number, const char* which) {
    const std::string name =
        "a(z) " + number + ". pont " + which + " koordinataja";
    if (!SkipSpace()) throw Fatal{EndedBefore() + name + "."};
    // The grammar as states: the token so far is
    enum State {
      kNothing,
      kSign,
      kWhole,
      kPoint,
      kFraction,
      kE,
      kExponentSign,
      kExponent
    };
    State state = kNothing;
    std::string token;
    for (;; token += Take()) {
      const int c = Peek();
      const bool digit = Digit(c);
      const bool sign = c == '+' || c == '-';
      const bool e = c == 'e' || c == 'E';
      if (state == kNothing && sign)
        state = kSign;
      else if ((state <= kWhole) && digit)
        state = kWhole;
      else if ((state == kNothing || state == kSign) && c == '.')
        state = kPoint;
      else if (state == kWhole && c == '.')
        state = kFraction;
      else if ((state == kPoint || state == kFraction) && digit)
        state = kFraction;
      else if ((state == kWhole || state == kFraction) && e)
        state = kE;
      else if (state == kE && sign)
        state = kExponentSign;
      else if (state >= kE && digit)
        state = kExponent;
      else
        break;
    }
    const bool complete =
        state == kWhole || state == kFraction || state == kExponent;
    if (complete && Ends(Peek())) {
      errno = 0;
      char* end = nullptr;
      const float value = std::strtof(token.c_str(), &end);
      if (end != token.c_str() + token.size())
        std::abort();  // the model is wrong
      if (errno == ERANGE && std::isinf(value))
        throw BadValue{"Hiba: " + name + " tul nagy."};
      return value;
    }
    // A comma where a full stop or whitespace could stand.
    if (Peek() == ',' && state != kPoint && state != kE &&
        state != kExponentSign)
      throw BadValue{"Hiba: " + name + ": vesszo helyett pontot vagy szokozt."};
    throw BadValue{"Hiba: " + name + " nem szam."};
  }

  // Standard input, a byte at a time from the reads that the program made.
  int Peek() {
    while (next_ == chunk_.size()) {
      if (ended_) return -1;
      Read(false);
    }
    return static_cast<unsigned char>(chunk_[next_]);
  }
  // The next read; whether it holds a byte before the end. The program
  // shows its prompts before it may wait. A read that a stop and continue
  // interrupted is made again, the prompt standing on the screen's line
  // written again first, at the start of the line, with what was typed
  // after it (where that is longer than the 4,096 bytes that the program
  // keeps, those and "..."); where standard output is not the screen but
  // standard error is, text typed with no Enter is written again there.
  bool Read(bool typedAhead) {
    Flush();
    for (;;) {
      if (read_ == reads_.size()) throw Starved{};
      const Event& read = reads_[read_++];
      log_->push_back(read);
      if (read.kind == 'f') throw Fatal{kReadError};
      if (read.kind == 'r') {
        readBefore_ = readBefore_ || !chunk_.empty();
        chunk_ = read.bytes;
        break;
      }
      constexpr std::size_t kKept = 4096;
      const std::string shown =
          screen_.afterPrompt.size() <= kKept
              ? screen_.afterPrompt
              : screen_.afterPrompt.substr(0, kKept) + "...";
      if (AtScreen() && !prompt_.empty() && !screen_.line.empty()) {
        out_ += "\r" + prompt_ + shown;
        screen_.line = prompt_ + screen_.afterPrompt;
      } else if (config_.terminal && !config_.outputTerminal &&
                 config_.errorTerminal && screen_.typedLast) {
        Flush();
        const std::string redrawn = "\r" + shown;
        Append(*log_, 'e', redrawn.data(), redrawn.size());
      }
      Flush();
    }
    next_ = 0;
    ended_ = chunk_.empty();
    // The end of input (Ctrl-D on an empty line) types nothing.
    if (config_.terminal && !typedAhead && !ended_) screen_.Typed(chunk_);
    // Ctrl-Z ends the input: nothing after it is read.
    const std::size_t ctrlZ = chunk_.find('\x1a');
    if (ctrlZ != std::string::npos) {
      chunk_.resize(ctrlZ);
      ended_ = ctrlZ_ = true;
    }
    return !chunk_.empty();
  }
  char Take() {
    const int c = Peek();
    ++next_;
    return static_cast<char>(c);
  }
  bool Ends(int c) { return c == -1 || Space(c); }
  // At the screen, Enter on a line that held no value (the cursor at the
  // start of a line, the prompt out of sight) asks again.
  bool SkipSpace() {
    for (;;) {
      while (next_ < chunk_.size() && Space(chunk_[next_])) ++next_;
      if (next_ < chunk_.size()) return true;
      if (ended_) return false;
      if (AtScreen() && screen_.line.empty()) {
        Prompt(prompt_, true);
        continue;
      }
      if (Peek() == -1) return false;
    }
  }
  // The rest of the line in hand: what is typed after the error line is
  // read as the answer to the prompt asked again.
  void DropTypedLine() {
    const std::size_t lineBreak = chunk_.find('\n', next_);
    next_ = lineBreak == std::string::npos ? chunk_.size() : lineBreak + 1;
  }

  // An error line starts a line of the screen: where something stands on
  // the screen's last line (a prompt, or text typed with no Enter), that
  // line is ended first, on standard output when that is the screen, else
  // on standard error; and where output and error lines go to one file or
  // pipe, on standard error after output that ends inside a line.
  void StartScreenLine() {
    if (config_.outputTerminal || config_.errorTerminal) {
      if (screen_.line.empty()) return;
      if (config_.outputTerminal) {
        out_ += LineBreak();
      } else {
        Flush();
        Append(*log_, 'e', "\n", 1);
      }
      screen_.Ended();
    } else if (OneLog() && OutputOpen()) {
      Flush();
      Append(*log_, 'e', "\n", 1);
    }
    LogLineEnded();
  }
  // In one log, the error line that follows ends the log's line.
  void LogLineEnded() {
    if (!OneLog()) return;
    Flush();
    lastOut_ = '\n';
  }
  // An error line, in one piece.
  void Error(std::string line) {
    Flush();
    line += '\n';
    Append(*log_, 'e', line.data(), line.size());
  }
  void Flush() {
    if (!out_.empty()) lastOut_ = out_.back();
    Append(*log_, 'o', out_.data(), out_.size());
    out_.clear();
  }
  const char* LineBreak() const { return config_.crlf ? "\r\n" : "\n"; }

  Config config_;
  std::vector<Event> reads_;
  std::size_t read_ = 0;
  std::vector<bool> answers_;
  std::size_t answer_ = 0;
  Log* log_ = nullptr;
  std::string out_;
  std::string chunk_;
  std::size_t next_ = 0;
  bool ended_ = false;
  bool ctrlZ_ = false;
  bool readBefore_ = false;  // an earlier read held bytes
  Screen screen_;
  std::string prompt_;   // the prompt being answered
  char lastOut_ = '\n';  // nothing written is no line
};

// ---------------------------------------------------------------------------
// One run: the program, then the model, then the comparison.
// ---------------------------------------------------------------------------

std::string Escaped(const std::string& bytes, std::size_t limit = 400) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\') {
      text += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      std::array<char, 5> hex{};
      std::snprintf(hex.data(), hex.size(), "\\x%02x", c);
      text += hex.data();
    }
  }
  if (bytes.size() > limit)
    text += "...(" + std::to_string(bytes.size()) + " bytes)";
  return text;
}

// Every vector kernel that this processor runs reads the input as one
// chunk, and each point it takes must be what the one-pass reader takes,
// value for value, bit for bit, up to the same place.
void CheckKernels(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kChunk = std::size_t{64} * 1024;
  const std::size_t length = std::min(size, kChunk);
  std::vector<char> chunk(length + Input::kPadding, '\0');
  std::memcpy(chunk.data(), data, length);
  const char* const end = chunk.data() + length;
  const auto skipSpace = [](const char* p) {
    while (IsSpace(*p)) ++p;
    return p;
  };
  for (const Kernel& kernel : kKernels) {
    if (!Runs(kernel)) continue;
    const char* p = chunk.data();
    while (p < end) {
      std::array<float, 8> x{};
      std::array<float, 8> y{};
      const char* stop = nullptr;
      const std::size_t got =
          kernel.readPoints(p, end, x.data(), y.data(), x.size(), &stop);
      const char* q = skipSpace(p);
      for (std::size_t k = 0; k < got; ++k) {
        std::array<float, 2> value{};
        for (float& v : value) {
          q = ReadPlainDecimal(q, v);
          if (q == nullptr) break;
          q = skipSpace(q);
        }
        if (q == nullptr ||
            std::memcmp(&value[0], x.data() + k, sizeof(float)) != 0 ||
            std::memcmp(&value[1], y.data() + k, sizeof(float)) != 0) {
          std::fprintf(
              stderr,
              "\nThe %s kernel took point %zu at offset %td as "
              "%a %a; the one-pass reader: %s %a %a\n",
              kernel.name, k, p - chunk.data(), static_cast<double>(x[k]),
              static_cast<double>(y[k]), q == nullptr ? "declined" : "read",
              static_cast<double>(value[0]), static_cast<double>(value[1]));
          std::abort();
        }
      }
      if (skipSpace(stop) != q) {
        std::fprintf(stderr,
                     "\nThe %s kernel stopped at offset %td, the one-pass "
                     "reader at %td\n",
                     kernel.name, stop - chunk.data(), q - chunk.data());
        std::abort();
      }
      if (got == x.size()) {
        p = stop;
        continue;
      }
      // Past the point it declined: its first token, whatever it is.
      p = skipSpace(stop);
      while (p < end && !IsSpace(*p)) ++p;
    }
  }
}

void Show(const char* title, const Log& log, int status) {
  std::fprintf(stderr, "%s (status %d):\n", title, status);
  for (const Event& event : log) {
    const char* what = event.kind == 'o'   ? "stdout"
                       : event.kind == 'e' ? "stderr"
                       : event.kind == 'r' ? "read  "
                                           : "read failed";
    std::fprintf(stderr, "  %s \"%s\"\n", what, Escaped(event.bytes).c_str());
  }
}

}  // namespace fuzz

namespace fuzz {

// A kernel that declines every point and passes over none: the dialogue
// reads every value by value, and the search weighs every point.
std::size_t DeclineAll(const char* p, const char* /*end*/, float* /*x*/,
                       float* /*y*/, std::size_t /*most*/, const char** stop) {
  *stop = p;
  return 0;
}
std::size_t WriteNoPrompts(PromptPair* /*prompts*/, char* /*at*/,
                           std::size_t /*count*/) {
  return 0;
}
std::size_t PassOverNone(const float* /*x*/, const float* /*y*/,
                         std::size_t /*count*/, double /*min*/) {
  return 0;
}
constexpr Kernel kValueByValue = {"value by value", 0, DeclineAll,
                                  WriteNoPrompts, PassOverNone};

// Runs the program on the input with one kernel (nullptr for none), and
// checks it against the model; shows both and aborts where they disagree.
void RunAndCheck(const Config& config, const std::uint8_t* data,
                 std::size_t size, const Kernel* kernel) {
  Stdin in(config, data, size);
  Log actual;
  Random writes(config.seed + 1);
  world = {config, &in, &actual, kernel, &writes};

  // The program writes through WriteOnce; a byte through the library's
  // streams would show here.
  Capture out(actual, 'o');
  Capture err(actual, 'e');
  std::streambuf* const oldOut = std::cout.rdbuf(&out);
  std::streambuf* const oldErr = std::cerr.rdbuf(&err);
  std::cout.clear();
  std::array<char*, 2> arguments = {nullptr, nullptr};
  const int status = LegkozelebbMain(1, arguments.data());
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);

  Log expected;
  int expectedStatus = -1;
  bool starved = false;
  Model model(config, actual, in.Answers());
  try {
    expectedStatus = model.Run(expected);
  } catch (const Starved&) {
    starved = true;
  }
  starved = starved || !model.AskedAlike();
  if (!starved && status == expectedStatus && actual == expected) return;

  std::fprintf(
      stderr,
      "\nThe program and the model disagree.\n"
      "kernel %s, delivery %d, terminal in %d out %d err %d, one log "
      "%d, size report %d, interrupts %d, failing read %d, CR LF %d, "
      "seed %u\nstdin \"%s\"\n",
      kernel->name, static_cast<int>(config.delivery), config.terminal,
      config.outputTerminal, config.errorTerminal, config.oneLog,
      static_cast<int>(config.size), config.interrupts, config.failingRead,
      config.crlf, config.seed,
      Escaped(std::string(reinterpret_cast<const char*>(data), size)).c_str());
  Show("the program", actual, status);
  if (starved)
    std::fprintf(stderr,
                 "the model needed a read that the program did not make, or "
                 "asked otherwise whether one was typed ahead\n");
  Show("the model", expected, expectedStatus);
  std::abort();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace fuzz;
  const Config config = ParseConfig(data, size);
  const std::size_t skip = std::min(size, kHeader);
  CheckKernels(data + skip, size - skip);
  // The dialogue value by value, then each kernel this processor runs.
  RunAndCheck(config, data + skip, size - skip, &kValueByValue);
  for (const Kernel& kernel : kKernels)
    if (Runs(kernel)) RunAndCheck(config, data + skip, size - skip, &kernel);
  return 0;
}

#if defined(LEGKOZELEBB_FUZZ_REPLAY)
#undef main
// Built without libFuzzer, by any compiler: each file named is run once
// through the target, so that the suite holds the program to the model on
// the seeds at every build, and not only where clang fuzzes.
int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    std::FILE* const file = std::fopen(argv[k], "rb");
    if (file == nullptr) {
      std::fprintf(stderr, "cannot read %s\n", argv[k]);
      return 1;
    }
    std::vector<std::uint8_t> data;
    for (int c = 0; (c = std::fgetc(file)) != EOF;)
      data.push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
    LLVMFuzzerTestOneInput(data.data(), data.size());
  }
  std::printf("%d inputs replayed\n", argc - 1);
  return 0;
}
#endif
