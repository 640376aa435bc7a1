/*
 * Option defaulting: before a solver engine runs its first command it
 * completes its options from the declared logic and from what the client
 * set. It switches on what other options require, switches off what cannot
 * work together, refuses what it cannot repair, and widens the logic where
 * options demand it.
 *
 * Every automatic change takes one of three forms: a forced change (the
 * value is overwritten whatever the client set), a default-only change
 * (only when the client did not set the option), or a refusal (an
 * exception). Every change is reported through reportChange before it is
 * written; a change never touches an option's set-by-user flag.
 *
 * The methods are spread over several files:
 *   set_defaults.cpp             driver, reporting, predicates, first phase
 *                                and the proof-compatibility test
 *   set_defaults_logic.cpp       logic finalisation and widening
 *   set_defaults_last_phase.cpp  last phase, incremental and unsat-core
 *                                checks, decision mode
 *   set_defaults_quantifiers.cpp quantifier and synthesis defaults
 */
#ifndef QUZO__SMT__SET_DEFAULTS_H
#define QUZO__SMT__SET_DEFAULTS_H

#include <iosfwd>
#include <string>

#include "options/modes.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class LogicInfo;
class Options;

namespace smt
{

class SetDefaults : protected EnvObj
{
 public:
  /**
   * @param isInternalSubsolver true when the engine is a subsolver that
   *   another component built; it changes several decisions and silences
   *   the options-auto output
   */
  SetDefaults(Env& env, bool isInternalSubsolver);
  ~SetDefaults() override;

  /**
   * Runs the three phases on the logic and the options (the environment's
   * own options: some tests read them from the environment). The changes
   * made before a refusal stay.
   * @throws FatalOptionException or OptionException for a combination of
   *   options that cannot be repaired
   */
  void completeOptions(LogicInfo& logic, Options& opts) const;

  /**
   * Reports one change: the verbose line at level 1 and, unless this is an
   * internal subsolver, the options-auto line.
   */
  void reportChange(const std::string& name, const std::string& value,
                    const std::string& reason) const;

  /**
   * Refuses the options that enable a service that is not built yet
   * (proofs, unsat cores, difficulty, abduction, interpolation, synthesis,
   * model cores, oracles). Only the option called key is looked at when
   * key is given.
   * @throws OptionException naming the first such option that is on
   */
  static void refuseUnavailable(const Options& opts,
                                const std::string& key = "");
  /** Whether name (a primary option name) enables such a service. */
  static bool enablesUnavailableService(const std::string& name);

  /**
   * Switches the self-checks and proof production off, for the options of
   * a subsolver; reports nothing and leaves the set-by-user flags alone.
   */
  static void disableChecking(Options& opts);

  /* Predicates shared by the phases. */

  /** The input is a synthesis problem. */
  bool isSynthesisInput(const Options& opts) const;
  /** The solver uses synthesis machinery. */
  bool usesSynthesis(const Options& opts) const;
  /** An input conversion is on; writes its reason word. */
  bool convertsInput(const Options& opts, std::ostream& reason) const;
  /** Unsat cores are computed by assumptions. */
  bool usesAssumptionCores(const Options& opts) const;
  /** The options rule quantified logics out; writes the reason. */
  bool conflictsWithQuantifiers(const Options& opts,
                                std::ostream& reason) const;

  /* The phases (set_defaults.cpp, set_defaults_logic.cpp,
   * set_defaults_last_phase.cpp, set_defaults_quantifiers.cpp). */

  /** Options only: safe options, models, cores, proofs, subsolvers. */
  void applyFirstPhase(Options& opts) const;
  /**
   * Whether the options rule proofs out (writing the reason); adjusts on
   * the way the options that proofs need changed.
   */
  bool conflictsWithProofs(Options& opts, std::ostream& reason) const;
  /** Where options and logic meet; may widen the logic. */
  void settleLogic(LogicInfo& logic, Options& opts) const;
  /** Widens the logic with the theories its theories depend on. */
  void extendLogic(LogicInfo& logic, Options& opts) const;
  /** Defaults by the finalised logic. */
  void applyLastPhase(const LogicInfo& logic, Options& opts) const;
  /** Whether an option rules model generation out (writing its name). */
  bool conflictsWithModels(const Options& opts, std::ostream& reason) const;
  /**
   * Whether the options rule incremental solving out; switches off on the
   * way what can be switched off.
   */
  bool conflictsWithIncremental(const LogicInfo& logic, Options& opts,
                                std::ostream& reason,
                                std::ostream& suggest) const;
  /** The same for unsat cores. */
  bool conflictsWithUnsatCores(Options& opts, std::ostream& reason) const;
  /** The decision heuristic by the logic, unless the client chose it. */
  void chooseDecisionMode(const LogicInfo& logic, Options& opts) const;
  /** Defaults of the quantifier procedures (and of synthesis inputs). */
  void applyQuantifierDefaults(const LogicInfo& logic, Options& opts) const;
  /** Whether an option rules synthesis out (writing the reason). */
  bool conflictsWithSynthesis(const Options& opts, std::ostream& reason) const;
  /** The configuration that synthesis needs. */
  void applySynthesisDefaults(Options& opts) const;

 private:
  /* Value texts of reported changes: a fixed Boolean, a computed Boolean
   * (as a text stream writes it), a mode by its option string. */
  static const char* boolText(bool b) { return b ? "true" : "false"; }
  static const char* computedText(bool b) { return b ? "1" : "0"; }
  template <class E>
  static std::string modeText(E value)
  {
    return std::string(options::modeString(value));
  }

  /**
   * The forced change: when field differs from value, report the change
   * with the value text and write it. Returns whether it changed.
   */
  template <class T>
  bool setForced(T& field, const T& value, const std::string& name,
                 const std::string& text, const std::string& reason) const
  {
    if (field == value) return false;
    reportChange(name, text, reason);
    field = value;
    return true;
  }
  /** The default-only change: as setForced unless the client set it. */
  template <class T>
  bool setUnlessUser(T& field, bool setByUser, const T& value,
                     const std::string& name, const std::string& text,
                     const std::string& reason) const
  {
    return !setByUser && setForced(field, value, name, text, reason);
  }
  bool d_isInternalSubsolver;
};

}  // namespace smt
}  // namespace quzo::internal

#endif
