// The vector kernels of main.cpp, for the tests, the benchmark and CI, which
// take the list of kernels from here rather than keep one of their own.
//
//   legkozelebb-kernels         a line for each kernel, in order of
//                               preference: its name, then "runs" or
//                               "lacks" (whether this processor runs it)
//   legkozelebb-kernels check   checks each kernel this processor runs:
//                               plain points inside a chunk are taken
//                               whole, as the one-pass reader reads them,
//                               prompts are written as the dialogue writes
//                               them, and the search passes over the points
//                               that lie farther than a bound, no more;
//                               exit status 1, with what went wrong, where
//                               they are not
//
// The outputs of whole runs are compared in tests/test_kernels.py; this
// catches a kernel that declines what it should take, which no output
// shows, as the portable reader then reads it alike.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#define main LegkozelebbMain
#include "../main.cpp"
#undef main

namespace {

#if defined(LEGKOZELEBB_VECTOR_KERNELS)

// A plain decimal as the kernels take it: sign? digits ('.' digits?)? or
// sign? '.' digits, at most 15 bytes with its sign.
std::string PlainToken(std::mt19937& random) {
  const auto below = [&](unsigned limit) {
    return static_cast<unsigned>(random() % limit);
  };
  std::string token;
  const unsigned sign = below(3);
  if (sign > 0) token += sign == 1 ? '-' : '+';
  const unsigned digits = 1 + below(kMostBytes - 1 - token.size());
  const unsigned dot = below(digits + 2);  // beyond the digits: none
  for (unsigned k = 0; k < digits; ++k) {
    if (k == dot) token += '.';
    token += static_cast<char>('0' + below(kRadix));
  }
  if (dot == digits) token += '.';
  return token;
}

// Whitespace of every kind between tokens, now and then a long run.
std::string Space(std::mt19937& random) {
  constexpr std::array<const char*, 8> kSpaces = {
      " ", "\n", "\t", "\r\n", "  ", " \n", "\v\f", "                    "};
  return kSpaces[random() % kSpaces.size()];
}

// Whether the kernels' conversion may decline a value: near a midpoint
// between floats, where only the portable reader rounds it for sure.
bool NearMidpoint(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const auto near = static_cast<std::int64_t>(
      (bits - static_cast<std::uint64_t>(kMidpoint - kMargin)) &
      static_cast<std::uint64_t>(kFractionBits));
  return near <= 2 * kMargin;
}

// A value that the kernels must take: the one-pass reader takes it, and it
// lies away from the midpoints by the kernels' own reckoning.
bool MustTake(const std::string& token, float& value) {
  const std::string text = token + ' ';
  if (ReadPlainDecimal(text.c_str(), value) == nullptr) return false;
  std::uint64_t digits = 0;
  unsigned after = 0;
  bool dot = false;
  for (const char c : token) {
    if (c == '.') {
      dot = true;
    } else if (IsDigit(c)) {
      digits = digits * kRadix + Digit(c);
      after += dot ? 1 : 0;
    }
  }
  return !NearMidpoint(static_cast<double>(digits) * kInversePowers[after]);
}

int Fails(const char* kernel, const std::string& what) {
  std::fprintf(stderr, "%s kernel: %s\n", kernel, what.c_str());
  return 1;
}

// Room for `count` floats that ends where a page that cannot be touched
// begins, so that a kernel that writes past its room faults.
class Fenced {
 public:
  explicit Fenced(std::size_t count) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    size_ = (count * sizeof(float) + page - 1) / page * page + page;
    memory_ = static_cast<char*>(mmap(nullptr, size_, PROT_READ | PROT_WRITE,
                                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    mprotect(memory_ + size_ - page, page, PROT_NONE);
    floats_ = reinterpret_cast<float*>(memory_ + size_ - page) - count;
  }
  ~Fenced() { munmap(memory_, size_); }
  Fenced(const Fenced&) = delete;
  Fenced& operator=(const Fenced&) = delete;
  float* data() { return floats_; }
  float& operator[](std::size_t k) { return floats_[k]; }

 private:
  char* memory_;
  std::size_t size_;
  float* floats_;
};

// Chunks of plain points, read whole from each of several starts, at most
// `most` at a time, each batch into room that ends with it.
int CheckReading(const Kernel& kernel) {
  std::mt19937 random(29);
  for (int chunk = 0; chunk < 200; ++chunk) {
    std::string text = Space(random);
    std::vector<float> expected;
    std::vector<std::size_t> starts;  // of each point
    std::vector<std::size_t> ends;    // of each point's second token
    while (text.size() < 4000) {
      starts.push_back(text.size());
      for (int coordinate = 0; coordinate < 2; ++coordinate) {
        std::string token;
        float value = 0;
        do token = PlainToken(random);
        while (!MustTake(token, value));
        text += token;
        ends.push_back(text.size());
        text += Space(random);
        expected.push_back(value);
      }
    }
    const std::size_t points = starts.size();
    std::vector<char> bytes(text.begin(), text.end());
    bytes.resize(text.size() + Input::kPadding, '\0');
    const char* const begin = bytes.data();
    const char* const end = begin + text.size();
    const std::size_t from = random() % (points / 2);
    const std::size_t most = 1 + random() % points;
    std::vector<float> x(points);
    std::vector<float> y(points);
    std::size_t taken = from;
    const char* at = begin + starts[from];
    while (taken < points) {
      const char* stop = nullptr;
      const std::size_t want = std::min(most, points - taken);
      Fenced xs(want);
      Fenced ys(want);
      const std::size_t got =
          kernel.readPoints(at, end, xs.data(), ys.data(), want, &stop);
      std::copy_n(xs.data(), got, x.data() + taken);
      std::copy_n(ys.data(), got, y.data() + taken);
      const std::size_t next = taken + got;
      if (got != want)
        return Fails(kernel.name, "declined plain point " +
                                      std::to_string(next) + " of chunk " +
                                      std::to_string(chunk) + ": \"" +
                                      text.substr(starts[next], 40) + "\"");
      if (stop != begin + ends[2 * next - 1])
        return Fails(kernel.name,
                     "stopped at offset " + std::to_string(stop - begin) +
                         ", not at the end of point " + std::to_string(next) +
                         " of chunk " + std::to_string(chunk));
      taken = next;
      at = stop;
    }
    for (std::size_t k = from; k < points; ++k) {
      if (std::memcmp(&x[k], &expected[2 * k], sizeof(float)) != 0 ||
          std::memcmp(&y[k], &expected[2 * k + 1], sizeof(float)) != 0)
        return Fails(kernel.name, "read point " + std::to_string(k) +
                                      " of chunk " + std::to_string(chunk) +
                                      ", \"" + text.substr(starts[k], 40) +
                                      "\", as " + std::to_string(x[k]) + " " +
                                      std::to_string(y[k]));
    }
  }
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
      std::vector<char> room(count * kPointPromptsMost + PromptPair::kCopy);
      PromptPair prompts(first);
      const std::size_t size = kernel.writePrompts(prompts, room.data(), count);
      const std::string written(room.data(), size);
      if (written != expected ||
          prompts.Point() != first + static_cast<std::int32_t>(count))
        return Fails(kernel.name, "wrote the prompts of " +
                                      std::to_string(count) +
                                      " points from point " +
                                      std::to_string(first) + " otherwise");
    }
  }
  return 0;
}

// Points passed over by the search: as many as lie farther than the
// bound, computed as Minker computes it, at every start and count; points
// on the bound itself are not passed over.
int CheckSearch(const Kernel& kernel) {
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
        return Fails(kernel.name,
                     "passed over the points from " + std::to_string(from) +
                         " otherwise, the bound " + std::to_string(min));
    }
  }
  return 0;
}

#endif

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc > 1 && std::strcmp(argv[1], "check") == 0;
  int status = 0;
#if defined(LEGKOZELEBB_VECTOR_KERNELS)
  for (const Kernel& kernel : kKernels) {
    const bool runs = Runs(kernel);
    if (!check)
      std::printf("%s %s\n", kernel.name, runs ? "runs" : "lacks");
    else if (runs)
      status |=
          CheckReading(kernel) | CheckPrompts(kernel) | CheckSearch(kernel);
  }
#endif
  return status;
}
