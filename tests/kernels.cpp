// The test binary: the program with its vector kernel chosen at run time,
// and checks of its pieces in this process, where a case costs microseconds
// rather than a process.
//
//   legkozelebb-kernels             a line for each kernel, in order of
//                                   preference: its name, then "runs" or
//                                   "lacks" (whether this processor runs it)
//   legkozelebb-kernels run NAME [ARGUMENT...]
//                                   the program itself, reading with kernel
//                                   NAME ("portable" for none, "auto" for
//                                   the program's own choice): the same
//                                   bytes on both streams, the same exit
//                                   status; a kernel that this processor
//                                   lacks is refused with status 77, a name
//                                   that is none with status 64
//   legkozelebb-kernels batch NAME FILE
//                                   the program once for each input that
//                                   FILE holds, with kernel NAME, one run
//                                   after the other in this process (so
//                                   without the cost of starting one):
//                                   standard input, output and error pipes,
//                                   the first holding the input.
//                                   FILE holds a record for each input: a
//                                   line with its size in bytes, then its
//                                   bytes; standard output gets a record
//                                   for each run: a line with its exit
//                                   status (minus the number of the signal
//                                   that ended it) and the sizes of what it
//                                   wrote on standard output and error,
//                                   then those bytes
//   legkozelebb-kernels features    a line for each processor feature that
//                                   a kernel may need: its name, then "has"
//                                   or "lacks", as the program found it
//   legkozelebb-kernels check       checks each kernel this processor runs,
//                                   and the growth of the sequences; exit
//                                   status 1, with what went wrong, where
//                                   something is wrong
//
// What `check` demands of a kernel: every point it takes is read as the
// one-pass reader and the library's strtof read it, bit for bit; it stops
// right after the last point it takes; it takes every plain point (one
// that it cannot decline, as no output would show it: the portable reader
// would read it alike); it writes no byte past its room; it writes prompts
// as the dialogue writes them; and the search passes over the points that
// lie farther than the nearest so far, and over no other.

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <tuple>

#define LEGKOZELEBB_KERNEL_SUPPLIED
#define main LegkozelebbMain
#include "../main.cpp"
#undef main

// ---------------------------------------------------------------------------
// The test binary's own system calls, POSIX first, then Windows.
// ---------------------------------------------------------------------------

#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::size_t PageSize() {
  return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
char* MapPages(std::size_t size) {
  void* const memory = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return memory == MAP_FAILED ? nullptr : static_cast<char*>(memory);
}
void FencePage(char* page, std::size_t size) {
  mprotect(page, size, PROT_NONE);
}
void UnmapPages(char* memory, std::size_t size) { munmap(memory, size); }
// A pipe with room for what a run writes, which nobody reads until the run
// has ended.
bool OpenPipe(std::array<int, 2>& ends) {
  if (pipe(ends.data()) != 0) return false;
  constexpr int kRoom = 1 << 20;
  fcntl(ends[1], F_SETPIPE_SZ, kRoom);
  return true;
}
int Duplicate(int fd) { return dup(fd); }
void ByteMode(int /*fd*/) {}
void TextMode(int /*fd*/) {}
void MoveTo(int fd, int to) { dup2(fd, to); }
void Close(int fd) { close(fd); }
std::ptrdiff_t ReadSome(int fd, char* bytes, std::size_t size) {
  return read(fd, bytes, size);
}
std::ptrdiff_t WriteSome(int fd, const char* bytes, std::size_t size) {
  return write(fd, bytes, size);
}

}  // namespace

#else

#include <fcntl.h>
#include <io.h>

namespace {

std::size_t PageSize() {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  return system.dwPageSize;
}
char* MapPages(std::size_t size) {
  return static_cast<char*>(
      VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}
void FencePage(char* page, std::size_t size) {
  DWORD before = 0;
  VirtualProtect(page, size, PAGE_NOACCESS, &before);
}
void UnmapPages(char* memory, std::size_t /*size*/) {
  VirtualFree(memory, 0, MEM_RELEASE);
}
bool OpenPipe(std::array<int, 2>& ends) {
  constexpr unsigned kRoom = 1U << 20U;
  return _pipe(ends.data(), kRoom, _O_BINARY) == 0;
}
int Duplicate(int fd) { return _dup(fd); }
// No translation of line breaks.
void ByteMode(int fd) { _setmode(fd, _O_BINARY); }
// A line break written becomes CR LF, as on standard error, which the
// program leaves in text mode.
void TextMode(int fd) { _setmode(fd, _O_TEXT); }
void MoveTo(int fd, int to) { _dup2(fd, to); }
void Close(int fd) { _close(fd); }
std::ptrdiff_t ReadSome(int fd, char* bytes, std::size_t size) {
  return _read(fd, bytes, static_cast<unsigned>(size));
}
std::ptrdiff_t WriteSome(int fd, const char* bytes, std::size_t size) {
  return _write(fd, bytes, static_cast<unsigned>(size));
}

}  // namespace

#endif

namespace {

// The kernel that `run` forces, set once before the program starts.
const Kernel*& Forced() {
  static const Kernel* kernel = nullptr;
  return kernel;
}

const Kernel& ChooseKernel() { return *Forced(); }

// The points that the forced kernel read in a run, counted where it reads
// them, so that a whole run can tell that its kernel was called at all:
// the portable reader gives the same bytes.
std::size_t& PointsTaken() {
  static std::size_t taken = 0;
  return taken;
}
const Kernel*& Counted() {
  static const Kernel* kernel = nullptr;
  return kernel;
}
std::size_t ReadCounted(const char* p, const char* end, float* x, float* y,
                        std::size_t most, const char** stop) {
  const std::size_t got = Counted()->readPoints(p, end, x, y, most, stop);
  PointsTaken() += got;
  return got;
}

constexpr int kUsage = 64;        // a call this binary does not take
constexpr int kLacksKernel = 77;  // a kernel this processor lacks

int Fails(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  return 1;
}

// Room for `count` floats that ends where a page that cannot be touched
// begins, so that a kernel that writes past its room faults.
class Fenced {
 public:
  explicit Fenced(std::size_t count) {
    const std::size_t page = PageSize();
    size_ = (count * sizeof(float) + page - 1) / page * page + page;
    memory_ = MapPages(size_);
    if (memory_ == nullptr) std::abort();
    FencePage(memory_ + size_ - page, page);
    floats_ = reinterpret_cast<float*>(memory_ + size_ - page) - count;
  }
  ~Fenced() { UnmapPages(memory_, size_); }
  Fenced(const Fenced&) = delete;
  Fenced(Fenced&&) = delete;
  Fenced& operator=(const Fenced&) = delete;
  float* data() { return floats_; }

  // Rooms for the two coordinates of `count` points, made once for each
  // count and kept, as making them costs system calls.
  static std::pair<Fenced, Fenced>& For(std::size_t count) {
    static std::map<std::size_t, std::pair<Fenced, Fenced>> rooms;
    return rooms
        .emplace(std::piecewise_construct, std::forward_as_tuple(count),
                 std::forward_as_tuple(count, count))
        .first->second;
  }

 private:
  char* memory_;
  std::size_t size_;
  float* floats_;
};

// The sequences grow by doubling, from 1,024 points, when no room is made
// for them before (a 32-bit system, Windows, strict overcommit): points
// written across every doubling up to 2^22 points, the last of them mapped
// from the system, keep their values and their order.
int CheckGrowth() {
  constexpr std::size_t kMost = std::size_t{1} << 22U;
  // The rule, not its figures: room for the next point, at most twice the
  // room before (the first at most kFirstMost), and at least a quarter
  // more, so that a float is copied a bounded number of times on average.
  constexpr std::size_t kFirstMost = 4096;
  Coordinates a;
  Coordinates b;
  std::size_t room = 0;
  std::size_t before = 0;
  for (std::size_t k = 0; k < kMost; ++k) {
    if (room == 0) {
      room = GrowIfFull(a, b);
      const std::size_t now = std::min(a.capacity(), b.capacity());
      const bool fits = room > 0 && room == now - k;
      const bool bounded = before == 0 ? now <= kFirstMost : now <= 2 * before;
      const bool geometric = now >= before + before / 4;
      if (!fits || !bounded || !geometric)
        return Fails("growth: at " + std::to_string(k) +
                     " points the sequences have room for " +
                     std::to_string(a.capacity()) + " and " +
                     std::to_string(b.capacity()) + " after " +
                     std::to_string(before) + ", and " + std::to_string(room) +
                     " more points");
      before = now;
    }
    // Through resize: a push_back here would be a third caller of the
    // dialogue's own, which the compiler then stops inlining, and the
    // program run through this binary would be slower than the program.
    a.resize(k + 1);
    b.resize(k + 1);
    a[k] = static_cast<float>(k);
    b[k] = -static_cast<float>(k);
    --room;
  }
  for (std::size_t k = 0; k < kMost; ++k)
    if (a[k] != static_cast<float>(k) || b[k] != -static_cast<float>(k))
      return Fails("growth: point " + std::to_string(k) + " reads " +
                   std::to_string(a[k]) + " " + std::to_string(b[k]));
  return 0;
}

// A float's bits: values read alike are the same float, -0 apart from 0.
std::uint32_t BitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Bytes as they would be written in C, for a failure's message.
std::string Shown(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    if (c >= ' ' && c <= '~' && c != '\\') {
      text += c;
    } else {
      std::array<char, 5> hex{};
      std::snprintf(hex.data(), hex.size(), "\\x%02x",
                    static_cast<unsigned char>(c));
      text += hex.data();
    }
  }
  return text;
}

// Whether the kernels' conversion may decline a value, found apart from
// their arithmetic: within 4 of a double's ulps of the midpoint between the
// two floats nearest to it, where only the one-pass reader rounds for sure.
bool NearMidpoint(double value) {
  constexpr std::int64_t kUlps = 4;
  const float nearest = static_cast<float>(value);
  const float other = std::nextafter(
      nearest, value < nearest ? -std::numeric_limits<float>::infinity()
                               : std::numeric_limits<float>::infinity());
  const double midpoint =
      (static_cast<double>(nearest) + static_cast<double>(other)) / 2;
  std::int64_t bits = 0;
  std::int64_t midpointBits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::memcpy(&midpointBits, &midpoint, sizeof midpointBits);
  return std::llabs(bits - midpointBits) <= kUlps;
}

// Whether a kernel must take a token that ends at `end`: a plain decimal,
// sign? digits ('.' digits?)? or sign? '.' digits, of at most 15 bytes, that
// whitespace follows inside the chunk, and whose value lies away from the
// midpoints between floats by the kernels' own reckoning.
bool MustTake(const char* token, const char* last, const char* chunkEnd) {
  const char* p = token;
  if (*p == '+' || *p == '-') ++p;
  std::uint64_t digits = 0;
  unsigned count = 0;
  unsigned after = 0;
  bool dot = false;
  for (; p != last; ++p) {
    if (*p == '.' && !dot) {
      dot = true;
    } else if (IsDigit(*p)) {
      digits = digits * kRadix + Digit(*p);
      ++count;
      after += dot ? 1 : 0;
    } else {
      return false;
    }
  }
  return count > 0 && last - token <= static_cast<std::ptrdiff_t>(kMostBytes) &&
         last != chunkEnd && IsSpace(*last) &&
         !NearMidpoint(static_cast<double>(digits) * kInversePowers[after]);
}

// Reads a chunk with a kernel from `from` on, as the dialogue would, a
// batch of at most `most` points at a time, each into room that ends with
// it, and checks every point taken and every point declined. The chunk's
// bytes end at `size`; NUL bytes follow, as in the reader's chunk. `what`
// names the case in a failure's message.
int CheckChunk(const Kernel& kernel, const std::string& text, std::size_t size,
               std::size_t most, const std::string& what) {
  std::vector<char> bytes(text.begin(),
                          text.begin() + static_cast<std::ptrdiff_t>(size));
  bytes.resize(size + Input::kPadding, '\0');
  const char* const begin = bytes.data();
  const char* const end = begin + size;
  const auto skipSpace = [](const char* p) {
    while (IsSpace(*p)) ++p;
    return p;
  };
  const auto tokenEnd = [&](const char* p) {
    while (p != end && !IsSpace(*p)) ++p;
    return p;
  };
  const auto fail = [&](const char* at, const std::string& problem) {
    const auto offset = static_cast<std::size_t>(at - begin);
    return Fails(std::string(kernel.name) + " kernel, " + what + ": " +
                 problem + " at offset " + std::to_string(offset) + " of \"" +
                 Shown(text.substr(offset, 40)) + "\"");
  };
  auto& [xs, ys] = Fenced::For(most);
  const char* p = begin;
  while (skipSpace(p) < end) {
    const char* stop = nullptr;
    const std::size_t got =
        kernel.readPoints(p, end, xs.data(), ys.data(), most, &stop);
    const char* q = skipSpace(p);
    for (std::size_t k = 0; k < got; ++k) {
      for (const float taken : {xs.data()[k], ys.data()[k]}) {
        float value = 0;
        const char* const after = ReadPlainDecimal(q, value);
        const std::string token(q, tokenEnd(q));
        const float exact = std::strtof(token.c_str(), nullptr);
        if (after == nullptr || BitsOf(value) != BitsOf(taken) ||
            BitsOf(exact) != BitsOf(taken))
          return fail(q, "read " + token + " as " + std::to_string(taken));
        q = skipSpace(after);
      }
    }
    // Right after the last point taken.
    if (got > 0 && skipSpace(stop) != q)
      return fail(stop,
                  "stopped elsewhere than after point " + std::to_string(got));
    if (got == most) {
      p = stop;
      continue;
    }
    // Declined: the next point is not plain, or its value is near a
    // midpoint, or it is cut by the end of the chunk.
    const char* const xStart = q;
    const char* const xEnd = tokenEnd(xStart);
    const char* const yStart = skipSpace(xEnd);
    const char* const yEnd = tokenEnd(yStart);
    const char* const chunkEnd = end;
    if (yStart < chunkEnd && MustTake(xStart, xEnd, chunkEnd) &&
        MustTake(yStart, yEnd, chunkEnd))
      return fail(xStart, "declined a plain point");
    // On past the point declined: its first token, whatever it is.
    p = tokenEnd(q);
  }
  return 0;
}

// Reads a chunk from its start, in batches of several sizes.
int CheckText(const Kernel& kernel, const std::string& text,
              const std::string& what) {
  for (const std::size_t most : {1, 3, 8, 1024})
    if (CheckChunk(kernel, text, text.size(), most, what) != 0) return 1;
  return 0;
}

// A plain decimal as the kernels take it, of `size` bytes after its sign,
// a full stop at `dot` (none where it lies beyond).
std::string Token(std::mt19937& random, unsigned size, unsigned dot,
                  const char* sign) {
  std::string token = sign;
  for (unsigned k = 0; k < size; ++k)
    token += k == dot ? '.' : static_cast<char>('0' + random() % kRadix);
  return token;
}

// Whitespace of every kind between tokens, now and then a long run.
std::string Space(std::mt19937& random) {
  constexpr std::array<const char*, 8> kSpaces = {
      " ", "\n", "\t", "\r\n", "  ", " \n", "\v\f", "                    "};
  return kSpaces[random() % kSpaces.size()];
}

// Chunks of plain points, read whole from several starts, at most `most` at
// a time.
int CheckPlainPoints(const Kernel& kernel) {
  std::mt19937 random(29);
  for (int chunk = 0; chunk < 200; ++chunk) {
    std::string text = Space(random);
    std::vector<std::size_t> starts;  // of each point
    while (text.size() < 4000) {
      starts.push_back(text.size());
      for (int coordinate = 0; coordinate < 2; ++coordinate) {
        const unsigned sign = random() % 3;
        const unsigned size =
            1 + random() % (kMostBytes - 1 - (sign > 0 ? 1 : 0));
        text += Token(random, size, random() % (size + 1),
                      sign == 0   ? ""
                      : sign == 1 ? "-"
                                  : "+");
        text += Space(random);
      }
    }
    const std::size_t from = starts[random() % (starts.size() / 2)];
    const std::size_t most = 1 + random() % starts.size();
    if (CheckChunk(kernel, text.substr(from), text.size() - from, most,
                   "plain points, chunk " + std::to_string(chunk)) != 0)
      return 1;
  }
  return 0;
}

// The decimal of a midpoint between two floats that 15 bytes write
// exactly, and its neighbours a last digit away: a product off by an ulp
// would round them to the wrong float. The floats' spacing is 2^exponent.
std::vector<std::string> ShortMidpoints(std::mt19937& random) {
  std::vector<std::string> found;
  while (found.size() < 120) {
    const int exponent = static_cast<int>(random() % 38) - 14;
    const std::uint64_t odd = 2 * ((1U << 23U) + random() % (1U << 23U)) + 1;
    // The midpoint is odd x 2^(exponent - 1): an integer, or odd x
    // 5^(1 - exponent) digits after a full stop.
    std::uint64_t digits = odd;
    int fraction = 0;
    if (exponent >= 1) {
      digits <<= static_cast<unsigned>(exponent - 1);
    } else {
      for (; fraction < 1 - exponent; ++fraction) digits *= 5;
    }
    for (const std::uint64_t value : {digits - 1, digits, digits + 1}) {
      std::string text = std::to_string(value);
      if (fraction > 0) {
        if (text.size() <= static_cast<std::size_t>(fraction))
          text.insert(0, static_cast<std::size_t>(fraction) + 1 - text.size(),
                      '0');
        text.insert(text.size() - static_cast<std::size_t>(fraction), ".");
      }
      if (text.size() <= kMostBytes) found.push_back(text);
    }
  }
  return found;
}

// Values of every size and place of the full stop, past the kernels' 15
// bytes, midpoints between floats, and values at the ends of the floats'
// range, each as a point with a second token of every kind, in both
// places.
int CheckValues(const Kernel& kernel) {
  std::mt19937 random(24);
  std::vector<std::string> values = ShortMidpoints(random);
  for (unsigned size = 1; size <= 17; ++size)
    for (const unsigned dot : {size, 0U, size / 2, size - 1})
      for (const char* sign : {"", "-", "+"})
        values.push_back(Token(random, size, dot, sign));
  for (const char* special : {"0",
                              "-0",
                              "+0",
                              "-0.0",
                              ".5",
                              "5.",
                              "+.5",
                              "-5.",
                              "0001.5",
                              "000000000000001",
                              "0.00000000000001",
                              "-.00000000000001",
                              "999999999999999",
                              "99999999999999.9",
                              "9007199254740993",
                              "1234567890123456789",
                              "1e38",
                              "3.4028235e38",
                              "1.17549435e-38",
                              "1e-45",
                              "1.5E+3",
                              "7e0",
                              ".",
                              "-",
                              "+.",
                              "1,5",
                              "1.2.3",
                              "--1"})
    values.emplace_back(special);
  for (const std::string& value : values)
    for (const char* other : {"2.5", "-7", "1e5", "x"})
      for (const std::string& text : {value + " " + other + "\n",
                                      std::string(other) + " " + value + "\n"})
        if (CheckText(kernel, text + text, "the value " + value) != 0) return 1;
  return 0;
}

// Tokens of every size around the kernels' 15 bytes, now and then with an
// exponent, laid out with whitespace of every kind.
int CheckLayouts(const Kernel& kernel) {
  std::mt19937 random(7);
  for (int layout = 0; layout < 12; ++layout) {
    std::string text;
    while (text.size() < 60000) {
      constexpr std::array<unsigned, 10> kSizes = {1,  2,  5,  9,  10,
                                                   11, 14, 15, 16, 19};
      const unsigned size = kSizes[random() % kSizes.size()];
      const unsigned sign = random() % 3;
      text += Token(random, size, random() % 2 == 0 ? size : random() % size,
                    sign == 0   ? ""
                    : sign == 1 ? "-"
                                : "+");
      if (random() % 50 == 0) text += random() % 2 == 0 ? "e5" : "E-3";
      text += layout < 4 ? std::array<const char*,
                                      4>{" ", "  ", "\t",
                                         "\n"}[static_cast<std::size_t>(layout)]
                         : Space(random);
    }
    if (CheckText(kernel, text, "layout " + std::to_string(layout)) != 0)
      return 1;
  }
  return 0;
}

// As many tokens as 64 bytes can start, one in every two bytes, with a bad
// one among them now and then; and a bad byte at every place of a few
// points.
int CheckBadBytes(const Kernel& kernel) {
  std::mt19937 random(9);
  std::string digits;
  for (int k = 0; k < 10000; ++k) {
    digits += static_cast<char>('0' + random() % kRadix);
    digits += ' ';
  }
  for (std::size_t bad = 0; bad < digits.size(); bad += 997) {
    std::string text = digits;
    text[bad] = "+-.x"[random() % 4];
    if (CheckText(kernel, text,
                  "one byte apart, a bad byte at " + std::to_string(bad)) != 0)
      return 1;
  }
  std::string points;
  for (int k = 1; k <= 8; ++k)
    points += std::to_string(k * 37) + "." + std::to_string(k) + " -" +
              std::to_string(k) + ".5\n";
  for (std::size_t at = 0; at < points.size(); ++at)
    for (const char bad : {'x', '\0', ',', '\x1a', 'e'}) {
      std::string text = points;
      text[at] = bad;
      if (CheckText(kernel, text, "a bad byte at " + std::to_string(at)) != 0)
        return 1;
    }
  return 0;
}

// A chunk that ends at every place in and around its last points: a value
// that the end cuts must not be taken.
int CheckChunkEnds(const Kernel& kernel) {
  const std::string text = "1.5 -2.25\n-123.456789 987.654321\n0.5 0.25\n";
  for (std::size_t size = 0; size <= text.size(); ++size)
    for (const std::size_t most : {1, 8})
      if (CheckChunk(kernel, text, size, most,
                     "the chunk cut at " + std::to_string(size)) != 0)
        return 1;
  return 0;
}

// Prompts from points around each change of the number's length and each
// carry, as many as a kernel writes at once or fewer.
int CheckPrompts(const Kernel& kernel) {
  for (const std::int32_t first : {1, 5, 9, 10, 11, 19, 90, 95, 99, 100, 990,
                                   999, 1000, 99990, 999999990, 2147482000}) {
    for (const std::size_t count : {1, 9, 10, 11, 20, 95, 101, 1000}) {
      std::string expected;
      Prompt one(kPointPrompt, first, kFirstCoordinate);
      Prompt two(kPointPrompt, first, kSecondCoordinate);
      for (std::size_t k = 0; k < count; ++k) {
        expected.append(one.Text(), one.Size());
        expected.append(two.Text(), two.Size());
        one.NextPoint();
        two.NextPoint();
      }
      std::vector<char> buffer(count * kPointPromptsMost + PromptPair::kCopy);
      PromptPair prompts(first);
      const std::size_t size =
          kernel.writePrompts(&prompts, buffer.data(), count);
      const std::string written(buffer.data(), size);
      if (written != expected ||
          prompts.Point() != first + static_cast<std::int32_t>(count))
        return Fails(std::string(kernel.name) +
                     " kernel: wrote the prompts of " + std::to_string(count) +
                     " points from point " + std::to_string(first) +
                     " otherwise");
    }
  }
  return 0;
}

// Points passed over by the search: as many as lie farther than the
// bound, computed as Minker computes it, at every start and count; points
// on the bound itself are not passed over.
int CheckSearch(const Kernel& kernel) {
  // Where the key is wider than a double (x87), no kernel is asked.
  if constexpr (!kKernelsPassOver) return 0;
  std::mt19937 random(30);
  std::uniform_real_distribution<float> coordinate(-10, 10);
  constexpr std::size_t kPoints = 300;
  std::vector<float> x(kPoints);
  std::vector<float> y(kPoints);
  for (std::size_t k = 0; k < kPoints; ++k) {
    x[k] = coordinate(random);
    y[k] = coordinate(random);
  }
  const auto key = [&](std::size_t k) {
    return static_cast<double>(x[k]) * x[k] + static_cast<double>(y[k]) * y[k];
  };
  for (std::size_t from = 0; from < kPoints; from += 7) {
    for (const double min :
         {0.0, 1.0, 20.0, 150.0, key(from), key(kPoints - 1)}) {
      const std::size_t count = kPoints - from;
      std::size_t farther = 0;
      while (farther < count && key(from + farther) > min) ++farther;
      if (kernel.farther(x.data() + from, y.data() + from, count, min) !=
          farther)
        return Fails(std::string(kernel.name) +
                     " kernel: passed over the points from " +
                     std::to_string(from) + " otherwise, the bound " +
                     std::to_string(min));
    }
  }
  return 0;
}

int Check() {
  int status = CheckGrowth();
  using KernelCheck = int (*)(const Kernel&);
  constexpr std::array<KernelCheck, 7> kChecks = {
      CheckPlainPoints, CheckValues,  CheckLayouts, CheckBadBytes,
      CheckChunkEnds,   CheckPrompts, CheckSearch};
  for (const Kernel& kernel : kKernels)
    for (const KernelCheck check : kChecks)
      if (Runs(kernel) && check(kernel) != 0) status = 1;
  return status;
}

// Reads what a pipe holds, to its end.
std::string Drain(int fd) {
  std::string bytes;
  std::array<char, 65536> chunk{};
  for (std::ptrdiff_t got = 0;
       (got = ReadSome(fd, chunk.data(), chunk.size())) > 0;)
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  Close(fd);
  return bytes;
}

// Writes all of a text, or fails.
bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const std::ptrdiff_t put =
        WriteSome(fd, text.data() + done, text.size() - done);
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Runs the program on each input of a file, one after the other in this
// process, as the fuzz target does: the program keeps no state from one
// run to the next but the standard streams, which each run sets up anew.
// Standard input is a pipe that holds the input; standard output and error
// are pipes with room for what a run writes. Each run's record is written
// as soon as it ends, on the standard output that this binary was given,
// so that a run that crashes is known by the records before it.
int Batch(const Kernel* kernel, char* program, const char* path) {
  std::ifstream file(path, std::ios::binary);
  // The records' sizes count bytes, not Windows text.
  std::array<int, 3> saved = {Duplicate(0), Duplicate(1), Duplicate(2)};
  for (const int fd : saved) ByteMode(fd);
  Forced() = kernel;
  std::size_t size = 0;
  while (file >> size) {
    file.get();  // the line break
    std::string input(size, '\0');
    file.read(input.data(), static_cast<std::streamsize>(size));
    // The input goes into its pipe whole before the run: no more than a
    // pipe holds.
    constexpr std::size_t kPipeHolds = 65536;
    std::array<int, 2> in{};
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    if (size > kPipeHolds || !OpenPipe(in) || !OpenPipe(out) ||
        !OpenPipe(err) || !WriteAll(in[1], input))
      return Fails("legkozelebb-kernels: no pipe for an input of " +
                   std::to_string(size) + " bytes");
    Close(in[1]);
    TextMode(err[1]);
    for (const auto& [fd, to] :
         {std::pair{in[0], 0}, std::pair{out[1], 1}, std::pair{err[1], 2}}) {
      MoveTo(fd, to);
      Close(fd);
    }
    std::cout.clear();
    std::cerr.clear();
    std::array<char*, 2> arguments{};
    arguments[0] = program;
    const int status = LegkozelebbMain(1, arguments.data());
    for (int fd = 0; fd < 3; ++fd)
      MoveTo(saved[static_cast<std::size_t>(fd)], fd);
    const std::string written = Drain(out[0]);
    const std::string told = Drain(err[0]);
    std::string record = std::to_string(status);
    record += " " + std::to_string(written.size());
    record += " " + std::to_string(told.size());
    record += "\n";
    record += written;
    record += told;
    if (!WriteAll(1, record)) return 1;
  }
  if (!file.eof())
    return Fails("legkozelebb-kernels: cannot read " + std::string(path));
  return 0;
}

// The kernel that a name forces, "auto" for the program's own choice;
// refuses a name that is none, or a kernel that this processor lacks, with
// the status to end with.
bool Named(const std::string& name, const Kernel*& kernel, int& status) {
  kernel = name == "auto" ? &BestKernel() : nullptr;
  std::string names = "auto";
  for (const Kernel& known : kKernels) {
    if (name == known.name) kernel = &known;
    names += std::string(" ") + known.name;
  }
  if (kernel == nullptr) {
    std::fprintf(stderr, "legkozelebb-kernels: no kernel is named %s (%s)\n",
                 name.c_str(), names.c_str());
    status = kUsage;
    return false;
  }
  if (!Runs(*kernel)) {
    std::fprintf(stderr,
                 "legkozelebb-kernels: this processor lacks the %s kernel\n",
                 name.c_str());
    status = kLacksKernel;
    return false;
  }
  return true;
}

// The features as the program finds them, for a test to compare with the
// system's own account of the processor.
int ListFeatures() {
#if defined(LEGKOZELEBB_VECTOR_KERNELS)
  const std::uint32_t found = ProcessorFeatures();
  for (std::size_t place = 0; place < kFeatures.size(); ++place)
    std::printf("%s %s\n", kFeatures[place].name,
                (found >> place & 1U) != 0 ? "has" : "lacks");
#endif
  return 0;
}

#if defined(LEGKOZELEBB_X86_KERNELS) && defined(__GNUC__)
// The table's bits, each where <cpuid.h> puts it, as far as it names them:
// a feature found by name as a kernel's target text names it.
constexpr bool Where(const char* name, Feature::Word word, unsigned mask) {
  const std::uint32_t needs = Needs(kFeatures, name);
  std::size_t place = 0;
  while ((needs >> place) != 1U) ++place;
  return kFeatures[place].word == word && (1U << kFeatures[place].bit) == mask;
}
struct CpuidBit {
  const char* name;
  Feature::Word word;
  unsigned mask;
};
constexpr std::array<CpuidBit, kFeatures.size()> kCpuidBits = {{
    {"sse4.2", Feature::kLeaf1Ecx, bit_SSE4_2},
    {"popcnt", Feature::kLeaf1Ecx, bit_POPCNT},
    {"bmi", Feature::kLeaf7Ebx, bit_BMI},
    {"bmi2", Feature::kLeaf7Ebx, bit_BMI2},
    {"avx2", Feature::kLeaf7Ebx, bit_AVX2},
    {"avx512f", Feature::kLeaf7Ebx, bit_AVX512F},
    {"avx512dq", Feature::kLeaf7Ebx, bit_AVX512DQ},
    {"avx512bw", Feature::kLeaf7Ebx, bit_AVX512BW},
    {"avx512vl", Feature::kLeaf7Ebx, bit_AVX512VL},
    {"avx512vbmi", Feature::kLeaf7Ecx, bit_AVX512VBMI},
    {"avx512vbmi2", Feature::kLeaf7Ecx, bit_AVX512VBMI2},
    {"avx512bitalg", Feature::kLeaf7Ecx, bit_AVX512BITALG},
}};
// Every feature of the table has a row here (a row left empty has no name,
// and Needs stops the build on it), and each is where <cpuid.h> has it.
// (std::all_of is constexpr only from C++20.)
constexpr bool AllWhere(std::size_t from = 0) {
  return from == kCpuidBits.size() ||
         (Where(kCpuidBits[from].name, kCpuidBits[from].word,
                kCpuidBits[from].mask) &&
          AllWhere(from + 1));
}
static_assert(AllWhere(),
              "a feature's cpuid bit is not where <cpuid.h> has it");
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (argc == 1) {
    for (const Kernel& kernel : kKernels)
      std::printf("%s %s\n", kernel.name, Runs(kernel) ? "runs" : "lacks");
    return 0;
  }
  if (command == "check" && argc == 2) return Check();
  if (command == "features" && argc == 2) return ListFeatures();
  const bool run = command == "run" && argc >= 3;
  if (!run && !(command == "batch" && argc == 4)) {
    std::fprintf(stderr,
                 "usage: legkozelebb-kernels [check | features | run KERNEL "
                 "[ARGUMENT...] | batch KERNEL FILE]\n");
    return kUsage;
  }
  const Kernel* kernel = nullptr;
  int status = 0;
  if (!Named(argv[2], kernel, status)) return status;
  if (!run) return Batch(kernel, argv[0], argv[3]);
  // The kernel as the program gets it: its loops, its reading counted.
  static Kernel counting{};
  counting = *kernel;
  counting.readPoints = ReadCounted;
  Counted() = kernel;
  Forced() = &counting;
  // The program's own arguments follow the kernel's name, which stands in
  // for the program's.
  argv[2] = argv[0];
  status = LegkozelebbMain(argc - 2, argv + 2);
  // Where asked (LEGKOZELEBB_TAKEN names a file), how many points the
  // kernel read.
  if (const char* const taken = std::getenv("LEGKOZELEBB_TAKEN")) {
    std::ofstream file(taken);
    file << PointsTaken() << '\n';
    if (!file.flush())
      return Fails("legkozelebb-kernels: cannot write " + std::string(taken));
  }
  return status;
}
