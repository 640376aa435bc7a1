/*
 * Stat and Statistics of the public interface.
 */
#include "interface/quzo_statistics.h"

#include <ostream>
#include <sstream>

#include "interface/check.h"
#include "util/statistics_registry.h"
#include "util/statistics_value.h"

namespace quzo
{

/* ---- Stat ---- */

Stat::Stat() = default;

Stat::Stat(bool internal, bool def, StatData&& sd)
    : d_internal(internal),
      d_default(def),
      d_data(std::make_unique<StatData>(std::move(sd)))
{
}

Stat::Stat(const Stat& s)
    : d_internal(s.d_internal),
      d_default(s.d_default),
      d_data(s.d_data ? std::make_unique<StatData>(*s.d_data) : nullptr)
{
}

Stat& Stat::operator=(const Stat& s)
{
  if (this == &s) return *this;
  d_internal = s.d_internal;
  d_default = s.d_default;
  d_data = s.d_data ? std::make_unique<StatData>(*s.d_data) : nullptr;
  return *this;
}

Stat::~Stat() = default;

bool Stat::isInternal() const { return d_internal; }
bool Stat::isDefault() const { return d_default; }

bool Stat::isInt() const
{
  return d_data && std::holds_alternative<int64_t>(*d_data);
}
bool Stat::isDouble() const
{
  return d_data && std::holds_alternative<double>(*d_data);
}
bool Stat::isString() const
{
  return d_data && std::holds_alternative<std::string>(*d_data);
}
bool Stat::isHistogram() const
{
  return d_data &&
         std::holds_alternative<std::map<std::string, uint64_t>>(*d_data);
}

/** The checks of a typed getter: a value, and of the getter's type. */
#define QUZO_STAT_GET(test, typeName)                                \
  QUZO_API_RECOVERABLE_CHECK(d_data != nullptr) << "Stat holds no value"; \
  QUZO_API_RECOVERABLE_CHECK(test()) << "expected Stat of type " typeName "."

int64_t Stat::getInt() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_STAT_GET(isInt, "int64_t");
  return std::get<int64_t>(*d_data);
  QUZO_API_TRY_CATCH_END;
}

double Stat::getDouble() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_STAT_GET(isDouble, "double");
  return std::get<double>(*d_data);
  QUZO_API_TRY_CATCH_END;
}

const std::string& Stat::getString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_STAT_GET(isString, "std::string");
  return std::get<std::string>(*d_data);
  QUZO_API_TRY_CATCH_END;
}

const std::map<std::string, uint64_t>& Stat::getHistogram() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_STAT_GET(isHistogram, "histogram");
  return std::get<std::map<std::string, uint64_t>>(*d_data);
  QUZO_API_TRY_CATCH_END;
}

#undef QUZO_STAT_GET

std::string Stat::toString() const { return internal::streamed(*this); }

std::ostream& operator<<(std::ostream& out, const Stat& stat)
{
  /* A Stat without a value prints nothing. */
  if (stat.d_data == nullptr) return out;
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::map<std::string, uint64_t>>)
        {
          out << "{ ";
          bool first = true;
          for (const auto& [name, count] : v)
          {
            if (!first) out << ", ";
            first = false;
            out << name << ": " << count;
          }
          out << " }";
        }
        else
        {
          out << v;
        }
      },
      *stat.d_data);
  return out;
}

/* ---- Statistics ---- */

Statistics::Statistics(const internal::StatisticsRegistry& reg)
{
  for (const auto& [name, value] : reg)
  {
    d_stats.emplace(
        name, Stat(value->d_internal, value->isDefault(), value->getViewer()));
  }
}

const Stat& Statistics::get(const std::string& name)
{
  QUZO_API_TRY_CATCH_BEGIN;
  auto it = d_stats.find(name);
  QUZO_API_RECOVERABLE_CHECK(it != d_stats.end())
      << "no statistic with name \"" << name << "\" exists.";
  return it->second;
  QUZO_API_TRY_CATCH_END;
}

Statistics::iterator Statistics::begin(bool internal, bool defaulted) const
{
  return iterator(d_stats.begin(), d_stats, internal, defaulted);
}

Statistics::iterator Statistics::end() const
{
  return iterator(d_stats.end(), d_stats, false, false);
}

std::string Statistics::toString() const
{
  std::stringstream ss;
  for (const auto& [name, stat] : d_stats)
  {
    ss << name << " = " << stat << std::endl;
  }
  return ss.str();
}

std::ostream& operator<<(std::ostream& out, const Statistics& stats)
{
  return out << stats.toString();
}

/* ---- Statistics::iterator ---- */

Statistics::iterator::iterator(BaseType::const_iterator it,
                               const BaseType& base,
                               bool internal,
                               bool defaulted)
    : d_it(it), d_base(&base), d_showInternal(internal), d_showDefault(defaulted)
{
  while (!isVisible()) ++d_it;
}

bool Statistics::iterator::isVisible() const
{
  if (d_it == d_base->end()) return true;
  const Stat& s = d_it->second;
  return (d_showInternal || !s.isInternal()) &&
         (d_showDefault || !s.isDefault());
}

const Statistics::BaseType::value_type& Statistics::iterator::operator*() const
{
  return *d_it;
}

const Statistics::BaseType::value_type* Statistics::iterator::operator->() const
{
  return &*d_it;
}

Statistics::iterator& Statistics::iterator::operator++()
{
  do
  {
    ++d_it;
  } while (!isVisible());
  return *this;
}

Statistics::iterator Statistics::iterator::operator++(int)
{
  iterator old = *this;
  ++*this;
  return old;
}

Statistics::iterator& Statistics::iterator::operator--()
{
  do
  {
    --d_it;
  } while (!isVisible());
  return *this;
}

Statistics::iterator Statistics::iterator::operator--(int)
{
  iterator old = *this;
  --*this;
  return old;
}

bool Statistics::iterator::operator==(const iterator& rhs) const
{
  return d_it == rhs.d_it;
}

bool Statistics::iterator::operator!=(const iterator& rhs) const
{
  return d_it != rhs.d_it;
}

}  // namespace quzo
