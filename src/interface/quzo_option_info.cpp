/*
 * The typed getters and the text of OptionInfo.
 */
#include "interface/quzo_option_info.h"

#include <ostream>
#include <sstream>

#include "interface/check.h"

namespace quzo
{

namespace
{

/** Writes the range of a number option: " | 0 <= x <= 10" and its forms. */
template <class T>
void printRange(std::ostream& os, const OptionInfo::NumberInfo<T>& info)
{
  if (!info.minimum && !info.maximum) return;
  os << " |";
  if (info.minimum) os << " " << *info.minimum << " <=";
  os << " x";
  if (info.maximum) os << " <= " << *info.maximum;
}

template <class T>
void printNumber(std::ostream& os,
                 const char* typeName,
                 const OptionInfo::NumberInfo<T>& info)
{
  os << " | " << typeName << " | " << info.currentValue << " | default "
     << info.defaultValue;
  printRange(os, info);
}

}  // namespace

/** A getter: the alternative must be T, else the recoverable refusal. */
#define QUZO_OPTION_INFO_GET(T, kindText)                          \
  QUZO_API_TRY_CATCH_BEGIN;                                        \
  QUZO_API_RECOVERABLE_CHECK(std::holds_alternative<T>(valueInfo)) \
      << name << " is not a " kindText " option";                  \
  return std::get<T>(valueInfo).currentValue;                      \
  QUZO_API_TRY_CATCH_END;

bool OptionInfo::boolValue() const
{
  QUZO_OPTION_INFO_GET(ValueInfo<bool>, "bool")
}

std::string OptionInfo::stringValue() const
{
  QUZO_OPTION_INFO_GET(ValueInfo<std::string>, "string")
}

int64_t OptionInfo::intValue() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_RECOVERABLE_CHECK(
      std::holds_alternative<NumberInfo<int64_t>>(valueInfo))
      << name << " is not an int option";
  return std::get<NumberInfo<int64_t>>(valueInfo).currentValue;
  QUZO_API_TRY_CATCH_END;
}

uint64_t OptionInfo::uintValue() const
{
  QUZO_OPTION_INFO_GET(NumberInfo<uint64_t>, "uint")
}

double OptionInfo::doubleValue() const
{
  QUZO_OPTION_INFO_GET(NumberInfo<double>, "double")
}

#undef QUZO_OPTION_INFO_GET

std::string OptionInfo::toString() const
{
  std::stringstream os;
  os << "OptionInfo{ " << name;
  if (setByUser) os << " | set by user";
  if (!aliases.empty())
  {
    os << ", ";
    for (size_t i = 0; i < aliases.size(); ++i)
    {
      if (i > 0) os << ", ";
      os << aliases[i];
    }
  }
  std::visit(
      [&os](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, VoidInfo>)
        {
          os << " | void";
        }
        else if constexpr (std::is_same_v<T, ValueInfo<bool>>)
        {
          os << std::boolalpha << " | bool | " << v.currentValue
             << " | default " << v.defaultValue << std::noboolalpha;
        }
        else if constexpr (std::is_same_v<T, ValueInfo<std::string>>)
        {
          os << " | string | \"" << v.currentValue << "\" | default \""
             << v.defaultValue << "\"";
        }
        else if constexpr (std::is_same_v<T, NumberInfo<int64_t>>)
        {
          printNumber(os, "int64_t", v);
        }
        else if constexpr (std::is_same_v<T, NumberInfo<uint64_t>>)
        {
          printNumber(os, "uint64_t", v);
        }
        else if constexpr (std::is_same_v<T, NumberInfo<double>>)
        {
          printNumber(os, "double", v);
        }
        else
        {
          os << " | mode | " << v.currentValue << " | default "
             << v.defaultValue << " | modes: ";
          for (size_t i = 0; i < v.modes.size(); ++i)
          {
            if (i > 0) os << ", ";
            os << v.modes[i];
          }
        }
      },
      valueInfo);
  os << " }";
  return os.str();
}

std::ostream& operator<<(std::ostream& os, const OptionInfo& oi)
{
  return os << oi.toString();
}

}  // namespace quzo
