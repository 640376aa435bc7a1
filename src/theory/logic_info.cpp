/*
 * The logic description: parsing and printing of logic names, the lock
 * discipline, queries and inclusion of logics.
 */
#include "theory/logic_info.h"

#include <ostream>

#include "support/check.h"
#include "support/exception.h"

namespace quzo::internal
{

using namespace theory;

namespace
{

const char* const kNotLocked =
    "This LogicInfo isn't locked yet, and cannot be queried";
const char* const kLocked = "This LogicInfo is locked, and cannot be modified";

/** What a part of a logic name does when the parser reads it. */
enum class PartEffect
{
  THEORY,
  CARDINALITY,
  ARITH,
};

/** How an arithmetic part sets the arithmetic flags. */
enum class ArithFragment
{
  NONE,
  DIFFERENCE,
  LINEAR,
  NONLINEAR,
};

/**
 * One part of a logic name after the prefixes. The parser tries the parts in
 * this order at each position and takes the first whose text the rest of the
 * name starts with, so "IDL" must come before "IRDL" and so on.
 */
struct LogicPart
{
  const char* text;
  PartEffect effect;
  TheoryId theory;
  bool ints;
  bool reals;
  ArithFragment fragment;
  /** Whether a "T" right after the part turns on transcendentals. */
  bool allowsTrans;
};

constexpr ArithFragment kNoArith = ArithFragment::NONE;

const LogicPart kParts[] = {
    {"A", PartEffect::THEORY, THEORY_ARRAYS, false, false, kNoArith, false},
    {"UF", PartEffect::THEORY, THEORY_UF, false, false, kNoArith, false},
    {"C", PartEffect::CARDINALITY, THEORY_UF, false, false, kNoArith, false},
    {"BV", PartEffect::THEORY, THEORY_BV, false, false, kNoArith, false},
    {"FF", PartEffect::THEORY, THEORY_FF, false, false, kNoArith, false},
    {"FP", PartEffect::THEORY, THEORY_FP, false, false, kNoArith, false},
    {"DT", PartEffect::THEORY, THEORY_DATATYPES, false, false, kNoArith, false},
    {"S", PartEffect::THEORY, THEORY_STRINGS, false, false, kNoArith, false},
    {"IDL", PartEffect::ARITH, THEORY_ARITH, true, false,
     ArithFragment::DIFFERENCE, false},
    {"RDL", PartEffect::ARITH, THEORY_ARITH, false, true,
     ArithFragment::DIFFERENCE, false},
    {"IRDL", PartEffect::ARITH, THEORY_ARITH, true, true,
     ArithFragment::DIFFERENCE, false},
    {"LIA", PartEffect::ARITH, THEORY_ARITH, true, false, ArithFragment::LINEAR,
     false},
    {"LRA", PartEffect::ARITH, THEORY_ARITH, false, true, ArithFragment::LINEAR,
     false},
    {"LIRA", PartEffect::ARITH, THEORY_ARITH, true, true, ArithFragment::LINEAR,
     false},
    {"NIA", PartEffect::ARITH, THEORY_ARITH, true, false,
     ArithFragment::NONLINEAR, true},
    {"NRA", PartEffect::ARITH, THEORY_ARITH, false, true,
     ArithFragment::NONLINEAR, true},
    {"NIRA", PartEffect::ARITH, THEORY_ARITH, true, true,
     ArithFragment::NONLINEAR, true},
    {"FS", PartEffect::THEORY, THEORY_SETS, false, false, kNoArith, false},
    {"FB", PartEffect::THEORY, THEORY_BAGS, false, false, kNoArith, false},
};

bool restIs(const std::string& s, size_t pos, const char* text)
{
  return s.compare(pos, std::string::npos, text) == 0;
}

bool restStartsWith(const std::string& s, size_t pos, const std::string& text)
{
  return s.compare(pos, text.size(), text) == 0;
}

}  // namespace

LogicInfo::LogicInfo()
    : d_name(),
      d_enabled(),
      d_sharingTheories(0),
      d_useInts(true),
      d_useReals(true),
      d_useTrans(true),
      d_onlyLinear(false),
      d_onlyDifference(false),
      d_useCardinality(false),
      d_useHigherOrder(false),
      d_locked(false)
{
  for (TheoryId id = THEORY_BUILTIN; id < kNumTheories; ++id)
  {
    enableTheory(id);
  }
}

LogicInfo::LogicInfo(std::string logicString)
    : d_name(),
      d_enabled(),
      d_sharingTheories(0),
      d_useInts(false),
      d_useReals(false),
      d_useTrans(false),
      d_onlyLinear(false),
      d_onlyDifference(false),
      d_useCardinality(false),
      d_useHigherOrder(false),
      d_locked(false)
{
  setLogicString(std::move(logicString));
  lock();
}

LogicInfo::LogicInfo(const char* logicString)
    : LogicInfo(std::string(logicString == nullptr ? "" : logicString))
{
}

bool LogicInfo::isTrueTheory(TheoryId theory)
{
  return theory != THEORY_BUILTIN && theory != THEORY_BOOL &&
         theory != THEORY_QUANTIFIERS && theory < kNumTheories;
}

void LogicInfo::checkLocked(const char* function) const
{
  if (!d_locked)
  {
    throw IllegalArgumentException("d_locked", "*this", function, kNotLocked);
  }
}

void LogicInfo::checkUnlocked(const char* function) const
{
  if (d_locked)
  {
    throw IllegalArgumentException("!d_locked", "*this", function, kLocked);
  }
}

void LogicInfo::checkTheoryId(const char* function, TheoryId theory)
{
  if (theory >= kNumTheories)
  {
    throw IllegalArgumentException(
        "theory < THEORY_SAT_SOLVER", "theory", function,
        "only theories up to THEORY_QUANTIFIERS have a flag in a LogicInfo");
  }
}

void LogicInfo::checkArith(const char* function, const char* message) const
{
  checkLocked(function);
  if (!d_enabled[THEORY_ARITH])
  {
    throw IllegalArgumentException("isTheoryEnabled(theory::THEORY_ARITH)",
                                   "*this", function, message);
  }
}

void LogicInfo::checkComparable(const char* function,
                                const LogicInfo& other) const
{
  if (!isLocked() || !other.isLocked())
  {
    throw IllegalArgumentException("isLocked() && other.isLocked()", "*this",
                                   function, kNotLocked);
  }
}

/* Queries. */

std::string LogicInfo::getLogicString() const
{
  checkLocked(__PRETTY_FUNCTION__);
  if (d_name.empty())
  {
    d_name = computeLogicString();
  }
  return d_name;
}

std::string LogicInfo::computeLogicString() const
{
  LogicInfo qfAll;
  qfAll.disableQuantifiers();
  qfAll.lock();

  std::string name;
  if (isHigherOrder())
  {
    name += "HO_";
  }
  if (!isQuantified())
  {
    name += "QF_";
  }
  if (*this == qfAll || hasEverything())
  {
    return name + "ALL";
  }
  uint64_t seen = 0;
  if (d_enabled[THEORY_SEP])
  {
    name += "SEP_";
    ++seen;
  }
  if (d_enabled[THEORY_ARRAYS])
  {
    name += d_sharingTheories == 1 ? "AX" : "A";
    ++seen;
  }
  if (d_enabled[THEORY_UF])
  {
    name += "UF";
    ++seen;
  }
  if (d_useCardinality)
  {
    name += "C";
  }
  if (d_enabled[THEORY_BV])
  {
    name += "BV";
    ++seen;
  }
  if (d_enabled[THEORY_FF])
  {
    name += "FF";
    ++seen;
  }
  if (d_enabled[THEORY_FP])
  {
    name += "FP";
    ++seen;
  }
  if (d_enabled[THEORY_DATATYPES])
  {
    name += "DT";
    ++seen;
  }
  if (d_enabled[THEORY_STRINGS])
  {
    name += "S";
    ++seen;
  }
  if (d_enabled[THEORY_ARITH])
  {
    if (isDifferenceLogic())
    {
      name += areIntegersUsed() ? "I" : "";
      name += areRealsUsed() ? "R" : "";
      name += "DL";
    }
    else
    {
      name += isLinear() ? "L" : "N";
      name += areIntegersUsed() ? "I" : "";
      name += areRealsUsed() ? "R" : "";
      name += "A";
      name += areTranscendentalsUsed() ? "T" : "";
    }
    ++seen;
  }
  if (d_enabled[THEORY_SETS])
  {
    name += "FS";
    ++seen;
  }
  if (d_enabled[THEORY_BAGS])
  {
    name += "FB";
    ++seen;
  }
  if (seen != d_sharingTheories)
  {
    Unhandled() << "can't extract a logic string from LogicInfo; at least one "
                   "active theory is unknown to LogicInfo::getLogicString() !";
  }
  if (seen == 0)
  {
    name += "SAT";
  }
  return name;
}

bool LogicInfo::isSharingEnabled() const
{
  checkLocked(__PRETTY_FUNCTION__);
  return d_sharingTheories > 1;
}

bool LogicInfo::isTheoryEnabled(TheoryId theory) const
{
  checkLocked(__PRETTY_FUNCTION__);
  return theory < kNumTheories && d_enabled[theory];
}

bool LogicInfo::isQuantified() const
{
  checkLocked(__PRETTY_FUNCTION__);
  return d_enabled[THEORY_QUANTIFIERS];
}

bool LogicInfo::hasEverything() const
{
  checkLocked(__PRETTY_FUNCTION__);
  LogicInfo everything;
  everything.enableEverything(isHigherOrder());
  everything.lock();
  return *this == everything;
}

bool LogicInfo::hasNothing() const
{
  checkLocked(__PRETTY_FUNCTION__);
  return *this == LogicInfo("");
}

bool LogicInfo::isPure(TheoryId theory) const
{
  checkLocked(__PRETTY_FUNCTION__);
  if (theory >= kNumTheories || !d_enabled[theory])
  {
    return false;
  }
  return isTrueTheory(theory) ? d_sharingTheories == 1 : d_sharingTheories == 0;
}

bool LogicInfo::areIntegersUsed() const
{
  checkArith(__PRETTY_FUNCTION__,
             "Arithmetic not used in this LogicInfo; cannot ask whether "
             "integers are used");
  return d_useInts;
}

bool LogicInfo::areRealsUsed() const
{
  checkArith(__PRETTY_FUNCTION__,
             "Arithmetic not used in this LogicInfo; cannot ask whether reals "
             "are used");
  return d_useReals;
}

bool LogicInfo::areTranscendentalsUsed() const
{
  checkArith(__PRETTY_FUNCTION__,
             "Arithmetic not used in this LogicInfo; cannot ask whether "
             "transcendentals are used");
  return d_useTrans;
}

bool LogicInfo::isLinear() const
{
  checkArith(
      __PRETTY_FUNCTION__,
      "Arithmetic not used in this LogicInfo; cannot ask whether it's linear");
  return d_onlyLinear || d_onlyDifference;
}

bool LogicInfo::isDifferenceLogic() const
{
  checkArith(__PRETTY_FUNCTION__,
             "Arithmetic not used in this LogicInfo; cannot ask whether it's "
             "difference logic");
  return d_onlyDifference;
}

bool LogicInfo::hasCardinalityConstraints() const
{
  checkLocked(__PRETTY_FUNCTION__);
  return d_useCardinality;
}

bool LogicInfo::isHigherOrder() const
{
  checkLocked(__PRETTY_FUNCTION__);
  return d_useHigherOrder;
}

/* Modifiers. */

void LogicInfo::setLogicString(std::string logicString)
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_enabled.reset();
  d_sharingTheories = 0;
  enableTheory(THEORY_BUILTIN);
  enableTheory(THEORY_BOOL);

  const std::string& s = logicString;
  size_t p = 0;
  // Theories enabled because another part needs them (UF and sets for
  // "SEP_", bit-vectors for "FP") and not named yet.
  std::bitset<kNumTheories> implied;
  if (restStartsWith(s, p, "HO_"))
  {
    enableHigherOrder();
    p += 3;
  }
  if (p < s.size())
  {
    if (restIs(s, p, "QF_SAT"))
    {
      p += 6;
    }
    else if (restIs(s, p, "SAT"))
    {
      enableQuantifiers();
      p += 3;
    }
    else if (restIs(s, p, "QF_ALL"))
    {
      enableEverything(d_useHigherOrder);
      disableQuantifiers();
      arithNonLinear();
      p += 6;
    }
    else if (restIs(s, p, "ALL") || restIs(s, p, "HORN"))
    {
      size_t length = restIs(s, p, "ALL") ? 3 : 4;
      enableEverything(d_useHigherOrder);
      enableQuantifiers();
      arithNonLinear();
      p += length;
    }
    else
    {
      if (restStartsWith(s, p, "QF_"))
      {
        disableQuantifiers();
        p += 3;
      }
      else
      {
        enableQuantifiers();
      }
      if (restStartsWith(s, p, "SEP_"))
      {
        enableSeparationLogic();
        implied.set(THEORY_UF);
        implied.set(THEORY_SETS);
        p += 4;
      }
      if (restStartsWith(s, p, "AX"))
      {
        enableTheory(THEORY_ARRAYS);
        p += 2;
        if (restStartsWith(s, p, "C"))
        {
          enableCardinalityConstraints();
          ++p;
        }
      }
      else
      {
        const char* arithPart = nullptr;
        while (p < s.size())
        {
          // A name without theories ends in "SAT" (as in "QF_CSAT").
          if (d_sharingTheories == 0 && restIs(s, p, "SAT")) break;
          const LogicPart* part = nullptr;
          for (const LogicPart& candidate : kParts)
          {
            if (restStartsWith(s, p, candidate.text))
            {
              part = &candidate;
              break;
            }
          }
          if (part == nullptr)
          {
            break;
          }
          size_t length = std::char_traits<char>::length(part->text);
          switch (part->effect)
          {
            case PartEffect::THEORY:
              // A theory that another part brought along may still be
              // named once: the printed names list it too.
              if (implied[part->theory])
              {
                implied.reset(part->theory);
              }
              else
              {
                checkDuplicateTheory(part->theory, part->text);
              }
              if (part->theory == THEORY_FP && !d_enabled[THEORY_BV])
              {
                implied.set(THEORY_BV);
              }
              enableTheory(part->theory);
              break;
            case PartEffect::CARDINALITY:
              if (d_useCardinality)
              {
                throw Exception("duplicate theory: C");
              }
              enableCardinalityConstraints();
              break;
            case PartEffect::ARITH:
              if (arithPart != nullptr)
              {
                throw Exception(
                    std::string("a logic name can only contain one arithmetic "
                                "theory but found two: ") +
                    arithPart + " and " + part->text);
              }
              arithPart = part->text;
              if (part->ints)
              {
                enableIntegers();
              }
              else
              {
                disableIntegers();
              }
              if (part->reals)
              {
                enableReals();
              }
              else
              {
                disableReals();
              }
              switch (part->fragment)
              {
                case ArithFragment::DIFFERENCE:
                  arithOnlyDifference();
                  break;
                case ArithFragment::LINEAR:
                  arithOnlyLinear();
                  break;
                case ArithFragment::NONLINEAR:
                  arithNonLinear();
                  break;
                case ArithFragment::NONE:
                  break;
              }
              if (part->allowsTrans && p + length < s.size() &&
                  s[p + length] == 'T')
              {
                // The number domains are those of the part.
                d_useTrans = true;
                ++length;
              }
              break;
          }
          p += length;
        }
        if (d_sharingTheories == 0 && restIs(s, p, "SAT"))
        {
          p += 3;
        }
      }
    }
  }
  if (p < s.size())
  {
    std::string msg = "LogicInfo::setLogicString(): ";
    if (p == 0)
    {
      msg += "cannot parse logic string: " + s;
    }
    else
    {
      msg += "junk (\"" + s.substr(p) + "\") at end of logic string: " + s;
    }
    throw Exception(msg);
  }
  d_name = logicString;
}

void LogicInfo::enableEverything(bool enableHigherOrder)
{
  checkUnlocked(__PRETTY_FUNCTION__);
  *this = LogicInfo();
  d_useHigherOrder = enableHigherOrder;
}

void LogicInfo::disableEverything()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  *this = LogicInfo("");
}

void LogicInfo::enableTheory(TheoryId theory)
{
  checkUnlocked(__PRETTY_FUNCTION__);
  checkTheoryId(__PRETTY_FUNCTION__, theory);
  if (!d_enabled[theory])
  {
    if (isTrueTheory(theory))
    {
      ++d_sharingTheories;
    }
    d_name.clear();
    d_enabled.set(theory);
  }
  // What a logic name cannot leave out: separation logic is over UF and
  // sets (its "SEP_" stands for all three), floating point brings
  // bit-vectors, and arithmetic is over integers, reals or both.
  if (theory == THEORY_SEP)
  {
    enableTheory(THEORY_UF);
    enableTheory(THEORY_SETS);
  }
  else if (theory == THEORY_FP)
  {
    enableTheory(THEORY_BV);
  }
  else if (theory == THEORY_ARITH && !d_useInts && !d_useReals)
  {
    d_useInts = true;
    d_useReals = true;
  }
}

void LogicInfo::disableTheory(TheoryId theory)
{
  checkUnlocked(__PRETTY_FUNCTION__);
  checkTheoryId(__PRETTY_FUNCTION__, theory);
  if (d_enabled[theory] && theory != THEORY_BUILTIN && theory != THEORY_BOOL)
  {
    if (isTrueTheory(theory))
    {
      --d_sharingTheories;
    }
    d_name.clear();
    d_enabled.reset(theory);
    // The theories that depend on this one go with it (see enableTheory).
    if (theory == THEORY_UF || theory == THEORY_SETS)
    {
      disableTheory(THEORY_SEP);
    }
    else if (theory == THEORY_BV)
    {
      disableTheory(THEORY_FP);
    }
  }
}

void LogicInfo::enableSeparationLogic() { enableTheory(THEORY_SEP); }

void LogicInfo::enableSygus()
{
  enableQuantifiers();
  enableTheory(THEORY_UF);
  enableTheory(THEORY_DATATYPES);
  enableIntegers();
}

void LogicInfo::enableIntegers()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_useInts = true;
  enableTheory(THEORY_ARITH);
}

void LogicInfo::disableIntegers()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_useInts = false;
  if (!d_useReals)
  {
    disableTheory(THEORY_ARITH);
  }
}

void LogicInfo::enableReals()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_useReals = true;
  enableTheory(THEORY_ARITH);
}

void LogicInfo::disableReals()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_useReals = false;
  if (!d_useInts)
  {
    disableTheory(THEORY_ARITH);
  }
}

void LogicInfo::arithOnlyDifference()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_onlyLinear = true;
  d_onlyDifference = true;
  d_useTrans = false;
}

void LogicInfo::arithOnlyLinear()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_onlyLinear = true;
  d_onlyDifference = false;
  d_useTrans = false;
}

void LogicInfo::arithNonLinear()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_onlyLinear = false;
  d_onlyDifference = false;
}

void LogicInfo::arithTranscendentals()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_useTrans = true;
  if (!d_useReals)
  {
    enableReals();
  }
  if (d_onlyLinear)
  {
    arithNonLinear();
  }
}

void LogicInfo::enableCardinalityConstraints()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_useCardinality = true;
}

void LogicInfo::disableCardinalityConstraints()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_useCardinality = false;
}

void LogicInfo::enableHigherOrder()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_useHigherOrder = true;
}

void LogicInfo::disableHigherOrder()
{
  checkUnlocked(__PRETTY_FUNCTION__);
  d_name.clear();
  d_useHigherOrder = false;
}

void LogicInfo::checkDuplicateTheory(TheoryId theory, const std::string& part)
{
  checkUnlocked(__PRETTY_FUNCTION__);
  if (theory < kNumTheories && d_enabled[theory])
  {
    throw Exception("duplicate theory: " + part);
  }
}

LogicInfo LogicInfo::getUnlockedCopy() const
{
  LogicInfo copy = *this;
  copy.d_locked = false;
  return copy;
}

/* Comparisons. */

bool LogicInfo::operator==(const LogicInfo& other) const
{
  checkComparable(__PRETTY_FUNCTION__, other);
  if (d_enabled != other.d_enabled)
  {
    return false;
  }
  if (d_sharingTheories != other.d_sharingTheories)
  {
    throw IllegalArgumentException(
        "d_sharingTheories == other.d_sharingTheories", "*this",
        __PRETTY_FUNCTION__, "LogicInfo internal inconsistency");
  }
  if (d_useCardinality != other.d_useCardinality ||
      d_useHigherOrder != other.d_useHigherOrder)
  {
    return false;
  }
  if (d_enabled[THEORY_ARITH])
  {
    return d_useInts == other.d_useInts && d_useReals == other.d_useReals &&
           d_useTrans == other.d_useTrans &&
           d_onlyLinear == other.d_onlyLinear &&
           d_onlyDifference == other.d_onlyDifference;
  }
  return true;
}

bool LogicInfo::operator<=(const LogicInfo& other) const
{
  checkComparable(__PRETTY_FUNCTION__, other);
  if ((d_enabled & ~other.d_enabled).any())
  {
    return false;
  }
  if (d_sharingTheories > other.d_sharingTheories)
  {
    throw IllegalArgumentException(
        "d_sharingTheories <= other.d_sharingTheories", "*this",
        __PRETTY_FUNCTION__, "LogicInfo internal inconsistency");
  }
  bool res = (!d_useCardinality || other.d_useCardinality) &&
             (!d_useHigherOrder || other.d_useHigherOrder);
  if (d_enabled[THEORY_ARITH] && other.d_enabled[THEORY_ARITH])
  {
    return res && (!d_useInts || other.d_useInts) &&
           (!d_useReals || other.d_useReals) &&
           (!d_useTrans || other.d_useTrans) &&
           (d_onlyLinear || !other.d_onlyLinear) &&
           (d_onlyDifference || !other.d_onlyDifference);
  }
  return res;
}

bool LogicInfo::operator>=(const LogicInfo& other) const
{
  checkComparable(__PRETTY_FUNCTION__, other);
  if ((other.d_enabled & ~d_enabled).any())
  {
    return false;
  }
  if (d_sharingTheories < other.d_sharingTheories)
  {
    throw IllegalArgumentException(
        "d_sharingTheories >= other.d_sharingTheories", "*this",
        __PRETTY_FUNCTION__, "LogicInfo internal inconsistency");
  }
  bool res = (d_useCardinality || !other.d_useCardinality) &&
             (d_useHigherOrder || !other.d_useHigherOrder);
  if (d_enabled[THEORY_ARITH] && other.d_enabled[THEORY_ARITH])
  {
    return res && (d_useInts || !other.d_useInts) &&
           (d_useReals || !other.d_useReals) &&
           (d_useTrans || !other.d_useTrans) &&
           (!d_onlyLinear || other.d_onlyLinear) &&
           (!d_onlyDifference || other.d_onlyDifference);
  }
  return res;
}

std::ostream& operator<<(std::ostream& out, const LogicInfo& logic)
{
  return out << logic.getLogicString();
}

}  // namespace quzo::internal
