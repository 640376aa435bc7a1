/*
 * Print settings in the word slots of streams, with per-thread defaults. Also
 * tells results which streams want SMT-LIB-style answers.
 */
#include "options/io_utils.h"

#include <ostream>

#include "util/result.h"

namespace quzo::internal::options::ioutils
{

namespace
{

/** The position of each setting in the fixed order. */
enum class Setting
{
#define QUZO_PRINT_SETTING_ID(Name, Type, initial) Name,
  QUZO_PRINT_SETTINGS(QUZO_PRINT_SETTING_ID)
#undef QUZO_PRINT_SETTING_ID
      COUNT
};
constexpr int kSettingCount = static_cast<int>(Setting::COUNT);
static_assert(kSettingCount == 8, "streams carry eight print settings");

/** The slot indices, allocated with xalloc in the fixed order, once. */
struct Slots
{
  Slots()
  {
    for (int& i : index) i = std::ios_base::xalloc();
  }
  int index[kSettingCount];
};

const Slots& slots()
{
  static const Slots s_slots;
  return s_slots;
}

/** Allocates the slots when the library is loaded. */
[[maybe_unused]] const Slots& s_loadTimeSlots = slots();

constexpr long kOffset = 1024;

/*
 * Encoding and decoding go through unsigned arithmetic, so that every 64-bit
 * value but -1024 round-trips without overflow.
 */
long encode(int64_t value)
{
  return static_cast<long>(static_cast<uint64_t>(value) + kOffset);
}
int64_t decode(long word)
{
  return static_cast<int64_t>(static_cast<uint64_t>(word) - kOffset);
}

template <class T>
int64_t toWord(T value)
{
  return static_cast<int64_t>(value);
}
template <class T>
T fromWord(int64_t value)
{
  if constexpr (std::is_same_v<T, bool>)
  {
    return value != 0;
  }
  else
  {
    return static_cast<T>(value);
  }
}

long& slot(std::ios_base& ios, Setting s)
{
  return ios.iword(slots().index[static_cast<int>(s)]);
}

/* The thread defaults, constant-initialised. */
#define QUZO_PRINT_SETTING_DEFAULT(Name, Type, initial) \
  thread_local Type t_default##Name = initial;
QUZO_PRINT_SETTINGS(QUZO_PRINT_SETTING_DEFAULT)
#undef QUZO_PRINT_SETTING_DEFAULT

/** SMT-LIB and SyGuS output print an unknown result without explanation. */
bool wantsSmtLibStyle(std::ostream& os)
{
  Language lang = getOutputLanguage(os);
  return lang == Language::LANG_SMTLIB_V2_6 || lang == Language::LANG_SYGUS_V2;
}

struct InstallResultQuery
{
  InstallResultQuery() { Result::setSmtLibStyleQuery(&wantsSmtLibStyle); }
} s_installResultQuery;

}  // namespace

#define QUZO_PRINT_SETTING_DEFINE(Name, Type, initial) \
  void apply##Name(std::ios_base& ios, Type value)     \
  {                                                    \
    slot(ios, Setting::Name) = encode(toWord(value));  \
  }                                                    \
  Type get##Name(std::ios_base& ios)                   \
  {                                                    \
    long word = slot(ios, Setting::Name);              \
    if (word == 0) return t_default##Name;             \
    return fromWord<Type>(decode(word));               \
  }                                                    \
  void setDefault##Name(Type value)                    \
  {                                                    \
    t_default##Name = value;                           \
  }
QUZO_PRINT_SETTINGS(QUZO_PRINT_SETTING_DEFINE)
#undef QUZO_PRINT_SETTING_DEFINE

Scope::Scope(std::ios_base& ios) : d_ios(ios)
{
  static_assert(sizeof(d_saved) / sizeof(d_saved[0]) == kSettingCount);
  for (int i = 0; i < kSettingCount; ++i)
  {
    d_saved[i] = slot(ios, static_cast<Setting>(i));
  }
}

Scope::~Scope()
{
  for (int i = 0; i < kSettingCount; ++i)
  {
    slot(d_ios, static_cast<Setting>(i)) = d_saved[i];
  }
}

}  // namespace quzo::internal::options::ioutils
