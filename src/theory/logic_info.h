/*
 * The description of the logic a solver works in: which theories are enabled,
 * whether quantifiers, higher-order terms and cardinality constraints are
 * allowed, and which fragment of arithmetic is used. It is built from an
 * SMT-LIB logic name, printed back as one, compared for inclusion, and locked
 * once finished. A locked logic can be queried but not changed; an unlocked one
 * can be changed but not queried.
 */
#ifndef QUZO__THEORY__LOGIC_INFO_H
#define QUZO__THEORY__LOGIC_INFO_H

#include <bitset>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "expr/theory_id.h"

namespace quzo::internal
{

class LogicInfo
{
 public:
  /**
   * The full logic: every theory, quantifiers, integers, reals and
   * transcendentals, non-linear; unlocked. Locked, it prints "ALL".
   */
  LogicInfo();
  /**
   * The logic of the given name, locked. Throws Exception when the name cannot
   * be parsed (see setLogicString).
   */
  LogicInfo(std::string logicString);
  LogicInfo(const char* logicString);

  /* Queries. Each throws IllegalArgumentException on an unlocked logic. */

  /** The name as set, or computed from the contents when none is set. */
  std::string getLogicString() const;
  /** Whether more than one true theory is enabled. */
  bool isSharingEnabled() const;
  bool isTheoryEnabled(theory::TheoryId theory) const;
  bool isQuantified() const;
  /** Whether every theory and quantifiers are enabled, as in "ALL". */
  bool hasEverything() const;
  /** Whether nothing but the Boolean and built-in theories is enabled. */
  bool hasNothing() const;
  /**
   * Whether the theory is the only one enabled: the only true theory for a
   * true theory; with no true theory at all for the others.
   */
  bool isPure(theory::TheoryId theory) const;

  /*
   * Arithmetic queries. Each also throws IllegalArgumentException when
   * arithmetic is not enabled.
   */
  bool areIntegersUsed() const;
  bool areRealsUsed() const;
  bool areTranscendentalsUsed() const;
  /** Whether arithmetic is linear (difference logic included). */
  bool isLinear() const;
  bool isDifferenceLogic() const;

  bool hasCardinalityConstraints() const;
  bool isHigherOrder() const;

  /*
   * Modifiers. Each throws IllegalArgumentException on a locked logic, and
   * each change empties the cached name.
   */

  /**
   * Parses an SMT-LIB logic name (or one of the solver's own names) into this
   * logic. Throws Exception with the reason when the name cannot be parsed;
   * the logic then keeps the state reached so far.
   */
  void setLogicString(std::string logicString);
  /** Makes this the full logic, unlocked, with the given higher-order flag. */
  void enableEverything(bool enableHigherOrder = false);
  /** Makes this the logic of the empty name; it is locked afterwards. */
  void disableEverything();
  void enableTheory(theory::TheoryId theory);
  /** Does nothing for the Boolean and built-in theories. */
  void disableTheory(theory::TheoryId theory);
  void enableSeparationLogic();
  void enableSygus();
  void enableQuantifiers() { enableTheory(theory::THEORY_QUANTIFIERS); }
  void disableQuantifiers() { disableTheory(theory::THEORY_QUANTIFIERS); }
  void enableIntegers();
  void disableIntegers();
  void enableReals();
  void disableReals();
  void arithOnlyDifference();
  void arithOnlyLinear();
  void arithNonLinear();
  /** Turns on transcendentals, with reals and non-linear arithmetic. */
  void arithTranscendentals();
  void enableCardinalityConstraints();
  void disableCardinalityConstraints();
  void enableHigherOrder();
  void disableHigherOrder();
  /**
   * Throws the duplicate-theory Exception with the given part of a logic name
   * when the theory is already enabled.
   */
  void checkDuplicateTheory(theory::TheoryId theory, const std::string& part);

  /* Locking. */

  void lock() { d_locked = true; }
  bool isLocked() const { return d_locked; }
  /** A copy of this logic that is not locked. */
  LogicInfo getUnlockedCopy() const;

  /*
   * Comparisons, on locked logics only (else IllegalArgumentException).
   * Inclusion: difference logic is below linear, linear below non-linear, and
   * a logic with fewer theories or features is below one with more.
   */
  bool operator==(const LogicInfo& other) const;
  bool operator!=(const LogicInfo& other) const { return !(*this == other); }
  bool operator<=(const LogicInfo& other) const;
  bool operator>=(const LogicInfo& other) const;
  bool operator<(const LogicInfo& other) const
  {
    return *this <= other && *this != other;
  }
  bool operator>(const LogicInfo& other) const
  {
    return *this >= other && *this != other;
  }

  /** Whether the id is a true theory, one whose terms can be shared. */
  static bool isTrueTheory(theory::TheoryId theory);

 private:
  /** Number of theory ids with a flag: THEORY_BUILTIN to THEORY_QUANTIFIERS. */
  static constexpr size_t kNumTheories = theory::THEORY_QUANTIFIERS + 1;

  /** Throws unless locked; `function` is the caller's signature. */
  void checkLocked(const char* function) const;
  /** Throws unless unlocked; `function` is the caller's signature. */
  void checkUnlocked(const char* function) const;
  /** Throws for an id without a flag (THEORY_SAT_SOLVER and above). */
  static void checkTheoryId(const char* function, theory::TheoryId theory);
  /** Throws unless locked and arithmetic is enabled. */
  void checkArith(const char* function, const char* message) const;
  /** Throws unless both this and other are locked. */
  void checkComparable(const char* function, const LogicInfo& other) const;
  /** The name computed from the contents of a locked logic. */
  std::string computeLogicString() const;

  /**
   * The name as last set or computed. Empty means the name is computed on
   * demand; mutable because getLogicString caches it.
   */
  mutable std::string d_name;
  /** One flag per theory id, indexed by the id. */
  std::bitset<kNumTheories> d_enabled;
  /** Invariant: the number of enabled true theories. */
  uint64_t d_sharingTheories;
  /*
   * The arithmetic flags mean something only while THEORY_ARITH is enabled;
   * comparisons ignore them otherwise.
   */
  bool d_useInts;
  bool d_useReals;
  bool d_useTrans;
  bool d_onlyLinear;
  bool d_onlyDifference;
  bool d_useCardinality;
  bool d_useHigherOrder;
  bool d_locked;
};

/** Writes the logic's name; the logic must be locked. */
std::ostream& operator<<(std::ostream& out, const LogicInfo& logic);

}  // namespace quzo::internal

#endif
