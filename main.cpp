// legkozelebb: asks for a number of points and their coordinates, then names
// the point nearest to the origin by its 1-based number, the earliest point
// winning ties. The dialogue is Hungarian without accented letters.
//
// Errors stop the run at the first bad or missing value: the prompts written
// so far stay on standard output, one line goes to standard error, and the
// exit status is 1.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

const char* const kWriteError = "Hiba: a kimenet irasa nem sikerult.";

[[noreturn]] void Fail(const std::string& message);

// Standard output with a buffer big enough that a file of a million points
// costs a few hundred writes; the library's own holds a few kilobytes.
class OutputBuffer : public std::streambuf {
 public:
  explicit OutputBuffer(std::streambuf& sink)
      : sink_(sink), buffer_(kBufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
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

  int sync() override {
    const std::streamsize pending = pptr() - pbase();
    const bool written = sink_.sputn(pbase(), pending) == pending;
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written && sink_.pubsync() == 0 ? 0 : -1;
  }

 private:
  static constexpr std::size_t kBufferSize = std::size_t{256} * 1024;
  std::streambuf& sink_;
  std::vector<char> buffer_;
};

// Standard input as whitespace-separated tokens, taken from the library's
// buffer for it a chunk at a time. Before a read that would wait, the
// prompts are flushed: a person, or a program answering over a pipe, sees
// each prompt before it must answer, and a file costs no write per prompt.
class Input {
 public:
  explicit Input(std::streambuf& source)
      : source_(source), buffer_(kBufferSize) {}
  bool NextToken(std::string& token);

 private:
  bool Refill();

  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;
  std::streambuf& source_;
  std::vector<char> buffer_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
};

void Beolvas(std::vector<float>& a, std::vector<float>& b);
template <std::size_t B, std::size_t A>
void Ask(const char (&before)[B], std::int32_t number, const char (&after)[A]);
std::int32_t ReadCount(Input& in);
float ReadCoordinate(Input& in, std::int32_t point, const char* which);
std::int32_t ParseCount(const std::string& token);
bool IsDecimal(const std::string& token);
bool ParseCoordinate(const std::string& token, float& value);
bool IsSpace(char c);
std::int32_t Minker(const std::vector<float>& a, const std::vector<float>& b);
double RoundingError(double p, double q, double sum);
int Report(const char* message);

}  // namespace

int main() {
  // Unsynchronised, the library's buffer for standard input reads only what
  // is waiting, which Input needs to know when to flush the prompts.
  std::ios::sync_with_stdio(false);
  std::streambuf& screen = *std::cout.rdbuf();
  OutputBuffer output(screen);
  std::cout.rdbuf(&output);

  int status = 0;
  try {
    std::vector<float> x;
    std::vector<float> y;
    Beolvas(x, y);
    const std::int32_t ind = Minker(x, y);
    std::cout << "A(z) " << ind + 1 << ".pont van legkozelebb az origohoz"
              << std::endl;
    if (!std::cout) Fail(kWriteError);
  } catch (const std::bad_alloc&) {
    status = Report("Hiba: nincs eleg memoria.");
  } catch (const std::exception& e) {
    status = Report(e.what());
  }
  // The buffer dies with main; the library flushes std::cout after that.
  std::cout.rdbuf(&screen);
  return status;
}

namespace {

void Beolvas(std::vector<float>& a, std::vector<float>& b) {
  Input in(*std::cin.rdbuf());
  std::cout << "Hany pont lesz?";
  const std::int32_t n = ReadCount(in);
  // No reserve from the count: a count that lies must not cost memory.
  for (std::int32_t i = 0; i < n; ++i) {
    Ask("Kerem a(z)", i + 1, ". pont elso koordinatajat");
    float k = ReadCoordinate(in, i + 1, "elso");
    a.push_back(k);
    Ask("Kerem a(z)", i + 1, ". pont masodik koordinatajat");
    k = ReadCoordinate(in, i + 1, "masodik");
    b.push_back(k);
  }
}

// Writes a prompt around its point number in one piece: on a large file the
// prompts are much of the work, and to_chars spares them the locale
// machinery of operator<<.
template <std::size_t B, std::size_t A>
void Ask(const char (&before)[B], std::int32_t number, const char (&after)[A]) {
  constexpr std::size_t kDigits =
      std::numeric_limits<std::int32_t>::digits10 + 2;
  std::array<char, B + kDigits + A> line{};
  char* end = std::copy(before, before + B - 1, line.data());
  end = std::to_chars(end, end + kDigits, number).ptr;
  end = std::copy(after, after + A - 1, end);
  std::cout.write(line.data(), end - line.data());
}

std::int32_t ReadCount(Input& in) {
  std::string token;
  if (!in.NextToken(token))
    Fail("Hiba: a bemenet veget ert, hianyzik a pontok szama.");
  return ParseCount(token);
}

float ReadCoordinate(Input& in, std::int32_t point, const char* which) {
  // Named only on failure: the name costs more than the reading.
  const auto name = [&] {
    return "a(z) " + std::to_string(point) + ". pont " + which +
           " koordinataja";
  };
  std::string token;
  if (!in.NextToken(token))
    Fail("Hiba: a bemenet veget ert, hianyzik " + name() + ".");
  float value = 0;
  if (!IsDecimal(token)) Fail("Hiba: " + name() + " nem szam.");
  if (!ParseCoordinate(token, value)) Fail("Hiba: " + name() + " tul nagy.");
  return value;
}

// A count is an optional sign and decimal digits, as one whole token.
std::int32_t ParseCount(const std::string& token) {
  const bool hasSign = token[0] == '+' || token[0] == '-';
  const char* first = token.data() + (hasSign ? 1 : 0);
  const char* last = token.data() + token.size();
  if (first == last) Fail("Hiba: a pontok szama nem egesz szam.");
  for (const char* p = first; p != last; ++p)
    if (*p < '0' || *p > '9') Fail("Hiba: a pontok szama nem egesz szam.");
  if (token[0] == '-') Fail("Hiba: legalabb egy pont kell.");
  std::uint64_t n = 0;
  const auto result = std::from_chars(first, last, n);
  if (result.ec == std::errc::result_out_of_range ||
      n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    Fail("Hiba: a pontok szama tul nagy.");
  if (n == 0) Fail("Hiba: legalabb egy pont kell.");
  return static_cast<std::int32_t>(n);
}

// sign? (digits ('.' digits?)? | '.' digits) ([eE] sign? digits)?
// Checked by hand because from_chars and strtof also take "inf", "nan" and
// hexadecimal, and stop silently before trailing garbage.
bool IsDecimal(const std::string& token) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  const std::size_t size = token.size();
  if (i < size && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < size && digit(token[i]); ++i) ++digits;
  if (i < size && token[i] == '.')
    for (++i; i < size && digit(token[i]); ++i) ++digits;
  if (digits == 0) return false;
  if (i < size && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < size && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t exponent = 0;
    for (; i < size && digit(token[i]); ++i) ++exponent;
    if (exponent == 0) return false;
  }
  return i == size;
}

// Converts a token that IsDecimal accepted to the correctly rounded float.
// False when it is beyond the float range; a value too small for it reads
// as zero or the nearest subnormal, as the standard conversion gives.
bool ParseCoordinate(const std::string& token, float& value) {
  // from_chars takes no '+'; IsDecimal has made sure a digit or '.' follows.
  const char* first = token.data() + (token[0] == '+' ? 1 : 0);
  const char* last = token.data() + token.size();
  const auto result =
      std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc() && result.ptr == last) return true;
  // from_chars reports underflow and overflow alike; strtof tells them apart
  // and rounds an underflow the standard way.
  value = std::strtof(token.c_str(), nullptr);
  return value <= std::numeric_limits<float>::max() &&
         value >= -std::numeric_limits<float>::max();
}

// Reads the next token, which may run over several chunks; false at the end
// of input.
bool Input::NextToken(std::string& token) {
  token.clear();
  do next_ = std::find_if_not(next_, end_, IsSpace);
  while (next_ == end_ && Refill());
  if (next_ == end_) return false;
  for (;;) {
    const char* stop = std::find_if(next_, end_, IsSpace);
    token.append(next_, stop);
    next_ = stop;
    if (next_ != end_ || !Refill()) return true;
  }
}

// Takes the next chunk of standard input; false at its end.
bool Input::Refill() {
  // Nothing is waiting, so the read below may wait for the user.
  if (source_.in_avail() <= 0) {
    std::cout.flush();
    if (!std::cout) Fail(kWriteError);
  }
  try {
    // The source reads once, whatever is waiting; take all of it.
    if (std::streambuf::traits_type::eq_int_type(
            source_.sgetc(), std::streambuf::traits_type::eof()))
      return false;
    const std::streamsize size = std::min<std::streamsize>(
        source_.in_avail(), static_cast<std::streamsize>(buffer_.size()));
    next_ = buffer_.data();
    end_ = next_ + source_.sgetn(buffer_.data(), size);
    return true;
  } catch (const std::ios_base::failure&) {
    // The library throws when the read itself fails: that is no end of
    // input, and must not pass for one.
    Fail("Hiba: a bemenet olvasasa nem sikerult.");
  }
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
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

[[noreturn]] void Fail(const std::string& message) {
  throw std::runtime_error(message);
}

// Keeps the prompts written so far, then says what went wrong, as one
// write so that the line cannot be split.
int Report(const char* message) {
  std::cout.flush();
  std::cerr << std::string(message) + '\n';
  return 1;
}

}  // namespace
