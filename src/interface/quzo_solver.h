/*
 * Solver: one solver of the public interface. It owns the options it was
 * made from, a solver engine and a random generator, and works on the terms
 * and sorts of its term manager (and of every term manager of the same
 * thread). Every command checks its arguments and the solver's state first,
 * then runs on the engine; internal failures reach the client as the
 * exceptions of quzo_exception.h.
 *
 * The members are spread over four files:
 *   quzo_solver.cpp               the object, logic, options, information,
 *                                 plug-ins, user levels, assertions, checks,
 *                                 values and models
 *   quzo_solver_declarations.cpp  declarations and function definitions
 *   quzo_solver_services.cpp      cores, proofs, quantifier elimination,
 *                                 interpolation, abduction, synthesis
 *   quzo_solver.h (inline)        the factories, which forward to the term
 *                                 manager
 */
#ifndef QUZO__INTERFACE__QUZO_SOLVER_H
#define QUZO__INTERFACE__QUZO_SOLVER_H

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interface/quzo_datatype.h"
#include "interface/quzo_grammar.h"
#include "interface/quzo_kind.h"
#include "interface/quzo_option_info.h"
#include "interface/quzo_plugin.h"
#include "interface/quzo_proof.h"
#include "interface/quzo_result.h"
#include "interface/quzo_statistics.h"
#include "interface/quzo_term.h"
#include "interface/quzo_term_manager.h"
#include "interface/quzo_types.h"

namespace quzo
{

namespace internal
{
class Options;
class Random;
class SolverEngine;
}  // namespace internal

class Solver
{
  friend class DriverOptions;

 public:
  /* ---- The object (quzo_solver.cpp) ---- */

  /** A solver on the calling thread's default term manager. */
  Solver();
  /** A solver on tm, which must outlive it. */
  explicit Solver(TermManager& tm);
  /** A solver on tm made from the options opts (taken over). */
  Solver(TermManager& tm, std::unique_ptr<internal::Options>&& opts);
  /** Releases the generator, the engine, then the options. */
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  TermManager& getTermManager() const;
  /** The engine's statistics (not those of the term manager). */
  Statistics getStatistics() const;
  /** Writes the statistics to fd without allocating. */
  void printStatisticsSafe(int fd) const;
  std::string getVersion() const;
  /** The input, error and output streams that the options select. */
  DriverOptions getDriverOptions() const;
  /**
   * Whether the diagnostic output tag is enabled.
   * @throws QUZOApiException "invalid output tag <tag>" for an unknown tag;
   *         QUZOApiOptionException with the list of tags for "help"
   */
  bool isOutputOn(const std::string& tag) const;
  /** The output of an enabled tag; a stream that discards for the others. */
  std::ostream& getOutput(const std::string& tag) const;

  /* ---- Logic, options and information (quzo_solver.cpp) ---- */

  /** Sets the logic, once, before the solver is fully initialised. */
  void setLogic(const std::string& logic) const;
  std::string getLogic() const;
  bool isLogicSet() const;
  void setOption(const std::string& option, const std::string& value) const;
  std::string getOption(const std::string& option) const;
  /** Every option name and alias, in ascending byte order. */
  std::vector<std::string> getOptionNames() const;
  OptionInfo getOptionInfo(const std::string& option) const;
  /** An SMT-LIB set-info attribute. */
  void setInfo(const std::string& keyword, const std::string& value) const;
  /** An SMT-LIB get-info answer. */
  std::string getInfo(const std::string& flag) const;

  /* ---- Plug-ins, user levels and reset (quzo_solver.cpp) ---- */

  /** Registers p, which must outlive the solver. */
  void addPlugin(Plugin& p);
  void push(uint32_t nscopes = 1) const;
  void pop(uint32_t nscopes = 1) const;
  void resetAssertions() const;

  /* ---- Assertions, checks and simplification (quzo_solver.cpp) ---- */

  Result checkSat() const;
  Result checkSatAssuming(const Term& assumption) const;
  Result checkSatAssuming(const std::vector<Term>& assumptions) const;
  void assertFormula(const Term& term) const;
  std::vector<Term> getAssertions() const;
  Term simplify(const Term& term, bool applySubs = false);

  /* ---- Values and models (quzo_solver.cpp) ---- */

  Term getValue(const Term& term) const;
  std::vector<Term> getValue(const std::vector<Term>& terms) const;
  std::vector<Term> getModelDomainElements(const Sort& s) const;
  bool isModelCoreSymbol(const Term& v) const;
  std::string getModel(const std::vector<Sort>& sorts,
                       const std::vector<Term>& vars) const;
  void blockModel(modes::BlockModelsMode mode) const;
  void blockModelValues(const std::vector<Term>& terms) const;
  Term getValueSepHeap() const;
  Term getValueSepNil() const;
  std::string getInstantiations() const;

  /* ---- Declarations and definitions (quzo_solver_declarations.cpp) ---- */

  Sort declareSort(const std::string& symbol, uint32_t arity,
                   bool fresh = true) const;
  Term declareFun(const std::string& symbol, const std::vector<Sort>& sorts,
                  const Sort& sort, bool fresh = true) const;
  Term declareOracleFun(const std::string& symbol,
                        const std::vector<Sort>& sorts, const Sort& sort,
                        std::function<Term(const std::vector<Term>&)> fn) const;
  Term declarePool(const std::string& symbol, const Sort& sort,
                   const std::vector<Term>& initValue) const;
  void declareSepHeap(const Sort& locSort, const Sort& dataSort) const;
  Sort declareDatatype(const std::string& symbol,
                       const std::vector<DatatypeConstructorDecl>& ctors) const;
  Term defineFun(const std::string& symbol, const std::vector<Term>& bound_vars,
                 const Sort& sort, const Term& term, bool global = false) const;
  Term defineFunRec(const std::string& symbol,
                    const std::vector<Term>& bound_vars, const Sort& sort,
                    const Term& term, bool global = false) const;
  Term defineFunRec(const Term& fun, const std::vector<Term>& bound_vars,
                    const Term& term, bool global = false) const;
  void defineFunsRec(const std::vector<Term>& funs,
                     const std::vector<std::vector<Term>>& bound_vars,
                     const std::vector<Term>& terms, bool global = false) const;

  /* ---- Cores, proofs and reasoning services (quzo_solver_services.cpp) */

  std::vector<Term> getUnsatCore() const;
  std::vector<Term> getUnsatCoreLemmas() const;
  std::vector<Term> getUnsatAssumptions() const;
  std::pair<Result, std::vector<Term>> getTimeoutCore() const;
  std::pair<Result, std::vector<Term>> getTimeoutCoreAssuming(
      const std::vector<Term>& assumptions) const;
  std::map<Term, Term> getDifficulty() const;
  std::vector<Term> getLearnedLiterals(
      modes::LearnedLitType t = modes::LearnedLitType::INPUT) const;
  std::vector<Proof> getProof(
      modes::ProofComponent c = modes::ProofComponent::FULL) const;
  std::string proofToString(
      Proof proof, modes::ProofFormat format = modes::ProofFormat::DEFAULT,
      const std::map<Term, std::string>& assertionNames = {}) const;
  Term getQuantifierElimination(const Term& q) const;
  Term getQuantifierEliminationDisjunct(const Term& q) const;
  Term getInterpolant(const Term& conj) const;
  Term getInterpolant(const Term& conj, Grammar& grammar) const;
  Term getInterpolantNext() const;
  Term getAbduct(const Term& conj) const;
  Term getAbduct(const Term& conj, Grammar& grammar) const;
  Term getAbductNext() const;

  /* ---- Synthesis (quzo_solver_services.cpp) ---- */

  Term declareSygusVar(const std::string& symbol, const Sort& sort) const;
  Grammar mkGrammar(const std::vector<Term>& boundVars,
                    const std::vector<Term>& ntSymbols) const;
  void addSygusConstraint(const Term& term) const;
  void addSygusAssume(const Term& term) const;
  void addSygusInvConstraint(const Term& inv, const Term& pre,
                             const Term& trans, const Term& post) const;
  std::vector<Term> getSygusConstraints() const;
  std::vector<Term> getSygusAssumptions() const;
  Term synthFun(const std::string& symbol, const std::vector<Term>& boundVars,
                const Sort& sort) const;
  Term synthFun(const std::string& symbol, const std::vector<Term>& boundVars,
                Sort sort, Grammar& grammar) const;
  SynthResult checkSynth() const;
  SynthResult checkSynthNext() const;
  Term getSynthSolution(const Term& term) const;
  std::vector<Term> getSynthSolutions(const std::vector<Term>& terms) const;
  Term findSynth(modes::FindSynthTarget fst) const;
  Term findSynth(modes::FindSynthTarget fst, Grammar& grammar) const;
  Term findSynthNext() const;

  /* ---- Factories of the term manager ---- */

  Sort getBooleanSort() const { return d_tm.getBooleanSort(); }
  Sort getIntegerSort() const { return d_tm.getIntegerSort(); }
  Sort getRealSort() const { return d_tm.getRealSort(); }
  Sort getRegExpSort() const { return d_tm.getRegExpSort(); }
  Sort getStringSort() const { return d_tm.getStringSort(); }
  Sort getRoundingModeSort() const { return d_tm.getRoundingModeSort(); }
  Sort mkArraySort(const Sort& indexSort, const Sort& elemSort) const
  {
    return d_tm.mkArraySort(indexSort, elemSort);
  }
  Sort mkBitVectorSort(uint32_t size) const
  {
    return d_tm.mkBitVectorSort(size);
  }
  Sort mkFiniteFieldSort(const std::string& size, uint32_t base = 10) const
  {
    return d_tm.mkFiniteFieldSort(size, base);
  }
  Sort mkFloatingPointSort(uint32_t exp, uint32_t sig) const
  {
    return d_tm.mkFloatingPointSort(exp, sig);
  }
  Sort mkSetSort(const Sort& elemSort) const
  {
    return d_tm.mkSetSort(elemSort);
  }
  Sort mkBagSort(const Sort& elemSort) const
  {
    return d_tm.mkBagSort(elemSort);
  }
  Sort mkSequenceSort(const Sort& elemSort) const
  {
    return d_tm.mkSequenceSort(elemSort);
  }
  Sort mkNullableSort(const Sort& sort) const
  {
    return d_tm.mkNullableSort(sort);
  }
  Sort mkAbstractSort(SortKind k) const { return d_tm.mkAbstractSort(k); }
  Sort mkParamSort(
      const std::optional<std::string>& symbol = std::nullopt) const
  {
    return d_tm.mkParamSort(symbol);
  }
  Sort mkUninterpretedSort(
      const std::optional<std::string>& symbol = std::nullopt) const
  {
    return d_tm.mkUninterpretedSort(symbol);
  }
  Sort mkUninterpretedSortConstructorSort(
      size_t arity,
      const std::optional<std::string>& symbol = std::nullopt) const
  {
    return d_tm.mkUninterpretedSortConstructorSort(arity, symbol);
  }
  Sort mkFunctionSort(const std::vector<Sort>& sorts,
                      const Sort& codomain) const
  {
    return d_tm.mkFunctionSort(sorts, codomain);
  }
  Sort mkPredicateSort(const std::vector<Sort>& sorts) const
  {
    return d_tm.mkPredicateSort(sorts);
  }
  Sort mkTupleSort(const std::vector<Sort>& sorts) const
  {
    return d_tm.mkTupleSort(sorts);
  }
  Sort mkRecordSort(
      const std::vector<std::pair<std::string, Sort>>& fields) const
  {
    return d_tm.mkRecordSort(fields);
  }
  Sort mkUnresolvedDatatypeSort(const std::string& symbol,
                                size_t arity = 0) const
  {
    return d_tm.mkUnresolvedDatatypeSort(symbol, arity);
  }
  DatatypeConstructorDecl mkDatatypeConstructorDecl(const std::string& name)
  {
    return d_tm.mkDatatypeConstructorDecl(name);
  }
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              bool isCoDatatype = false)
  {
    return d_tm.mkDatatypeDecl(name, isCoDatatype);
  }
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              const std::vector<Sort>& params,
                              bool isCoDatatype = false)
  {
    return d_tm.mkDatatypeDecl(name, params, isCoDatatype);
  }
  Sort mkDatatypeSort(const DatatypeDecl& dtypedecl) const
  {
    return d_tm.mkDatatypeSort(dtypedecl);
  }
  std::vector<Sort> mkDatatypeSorts(
      const std::vector<DatatypeDecl>& dtypedecls) const
  {
    return d_tm.mkDatatypeSorts(dtypedecls);
  }
  Term mkTerm(Kind kind, const std::vector<Term>& children = {}) const
  {
    return d_tm.mkTerm(kind, children);
  }
  Term mkTerm(const Op& op, const std::vector<Term>& children = {}) const
  {
    return d_tm.mkTerm(op, children);
  }
  Op mkOp(Kind kind, const std::vector<uint32_t>& args = {}) const
  {
    return d_tm.mkOp(kind, args);
  }
  Op mkOp(Kind kind, const std::initializer_list<uint32_t>& args) const
  {
    return d_tm.mkOp(kind, std::vector<uint32_t>(args));
  }
  Op mkOp(Kind kind, const std::string& arg) const
  {
    return d_tm.mkOp(kind, arg);
  }
  Term mkTuple(const std::vector<Term>& terms) const
  {
    return d_tm.mkTuple(terms);
  }
  Term mkNullableSome(const Term& term) const
  {
    return d_tm.mkNullableSome(term);
  }
  Term mkNullableVal(const Term& term) const
  {
    return d_tm.mkNullableVal(term);
  }
  Term mkNullableIsNull(const Term& term) const
  {
    return d_tm.mkNullableIsNull(term);
  }
  Term mkNullableIsSome(const Term& term) const
  {
    return d_tm.mkNullableIsSome(term);
  }
  Term mkNullableNull(const Sort& sort) const
  {
    return d_tm.mkNullableNull(sort);
  }
  Term mkNullableLift(Kind kind, const std::vector<Term>& args) const
  {
    return d_tm.mkNullableLift(kind, args);
  }
  Term mkConst(const Sort& sort,
               const std::optional<std::string>& symbol = std::nullopt) const
  {
    return d_tm.mkConst(sort, symbol);
  }
  Term mkVar(const Sort& sort,
             const std::optional<std::string>& symbol = std::nullopt) const
  {
    return d_tm.mkVar(sort, symbol);
  }
  Term mkTrue() const { return d_tm.mkTrue(); }
  Term mkFalse() const { return d_tm.mkFalse(); }
  Term mkBoolean(bool val) const { return d_tm.mkBoolean(val); }
  Term mkPi() const { return d_tm.mkPi(); }
  Term mkInteger(const std::string& s) const { return d_tm.mkInteger(s); }
  Term mkInteger(int64_t val) const { return d_tm.mkInteger(val); }
  Term mkReal(const std::string& s) const { return d_tm.mkReal(s); }
  Term mkReal(int64_t val) const { return d_tm.mkReal(val); }
  Term mkReal(int64_t num, int64_t den) const { return d_tm.mkReal(num, den); }
  Term mkBitVector(uint32_t size, uint64_t val = 0) const
  {
    return d_tm.mkBitVector(size, val);
  }
  Term mkBitVector(uint32_t size, const std::string& s, uint32_t base) const
  {
    return d_tm.mkBitVector(size, s, base);
  }
  Term mkRegexpAll() const { return d_tm.mkRegexpAll(); }
  Term mkRegexpAllchar() const { return d_tm.mkRegexpAllchar(); }
  Term mkRegexpNone() const { return d_tm.mkRegexpNone(); }
  Term mkEmptySet(const Sort& sort) const { return d_tm.mkEmptySet(sort); }
  Term mkEmptyBag(const Sort& sort) const { return d_tm.mkEmptyBag(sort); }
  Term mkSepEmp() const { return d_tm.mkSepEmp(); }
  Term mkSepNil(const Sort& sort) const { return d_tm.mkSepNil(sort); }
  Term mkString(const std::string& s, bool useEscSequences = false) const
  {
    return d_tm.mkString(s, useEscSequences);
  }
  Term mkString(const std::wstring& s) const { return d_tm.mkString(s); }
  Term mkEmptySequence(const Sort& sort) const
  {
    return d_tm.mkEmptySequence(sort);
  }
  Term mkUniverseSet(const Sort& sort) const
  {
    return d_tm.mkUniverseSet(sort);
  }
  Term mkConstArray(const Sort& sort, const Term& val) const
  {
    return d_tm.mkConstArray(sort, val);
  }
  Term mkFloatingPointPosInf(uint32_t exp, uint32_t sig) const
  {
    return d_tm.mkFloatingPointPosInf(exp, sig);
  }
  Term mkFloatingPointNegInf(uint32_t exp, uint32_t sig) const
  {
    return d_tm.mkFloatingPointNegInf(exp, sig);
  }
  Term mkFloatingPointNaN(uint32_t exp, uint32_t sig) const
  {
    return d_tm.mkFloatingPointNaN(exp, sig);
  }
  Term mkFloatingPointPosZero(uint32_t exp, uint32_t sig) const
  {
    return d_tm.mkFloatingPointPosZero(exp, sig);
  }
  Term mkFloatingPointNegZero(uint32_t exp, uint32_t sig) const
  {
    return d_tm.mkFloatingPointNegZero(exp, sig);
  }
  Term mkFloatingPoint(uint32_t exp, uint32_t sig, const Term& val) const
  {
    return d_tm.mkFloatingPoint(exp, sig, val);
  }
  Term mkFloatingPoint(const Term& sign, const Term& exp, const Term& sig) const
  {
    return d_tm.mkFloatingPoint(sign, exp, sig);
  }
  Term mkRoundingMode(RoundingMode rm) const { return d_tm.mkRoundingMode(rm); }
  Term mkFiniteFieldElem(const std::string& value, const Sort& sort,
                         uint32_t base = 10) const
  {
    return d_tm.mkFiniteFieldElem(value, sort, base);
  }
  Term mkCardinalityConstraint(const Sort& sort, uint32_t upperBound) const
  {
    return d_tm.mkCardinalityConstraint(sort, upperBound);
  }

  /* ---- For the library's own code ---- */

  /** The options the solver was made from (a reset rebuilds from them). */
  internal::Options& getInitialOptions() const { return *d_initialOptions; }
  /** The engine that runs the commands. */
  internal::SolverEngine* getEngine() const { return d_slv.get(); }
  /**
   * Rebuilds the engine from the initial options (the reset command). The
   * new engine is built before the old one goes: when building fails, the
   * solver is left as it was and the failure is raised.
   */
  void rebuild();

 private:
  /* Checks shared by the commands. */
  /** Raises the refusal of a term with a free bound variable. */
  void ensureWellFormedTerm(const Term& t) const;
  void ensureWellFormedTerms(const std::vector<Term>& ts) const;
  /** The incremental check of satisfiability checks. */
  void checkIncremental() const;
  Term getValueHelper(const Term& term) const;
  std::pair<Result, std::vector<Term>> getTimeoutCoreHelper(
      const std::vector<Term>& assumptions) const;
  Term synthFunHelper(const std::string& symbol,
                      const std::vector<Term>& boundVars, const Sort& sort,
                      bool isInv, Grammar* grammar) const;
  /**
   * The sygus datatype sort of a grammar given to a command: refuses the
   * null grammar and a grammar with a non-terminal without rules (which
   * stays open), then resolves it.
   */
  static internal::TypeNode resolveGrammar(Grammar& grammar);
  /**
   * The new symbol of defineFun or defineFunRec by name: of sort, or of the
   * function sort from the bound variables' sorts to sort; then the checks
   * of the bound variables.
   */
  Term mkDefinedFun(const std::string& symbol,
                    const std::vector<Term>& bound_vars,
                    const Sort& sort) const;
  /** The checks of the bound variables of a definition (see cpp). */
  void checkBoundVars(const std::vector<Term>& bvars,
                      const std::vector<Sort>& domainSorts, const char* list,
                      bool checkNull, bool checkSorts,
                      bool checkFirstClass) const;

  /** Whether an object of term manager tm belongs to this solver. */
  bool owns(const TermManager* tm) const;
  Term wrap(const internal::Node& n) const;
  Sort wrap(const internal::TypeNode& t) const;

  /** The options given at construction; the engine copies them. */
  std::unique_ptr<internal::Options> d_initialOptions;
  std::unique_ptr<internal::SolverEngine> d_slv;
  std::unique_ptr<internal::Random> d_rng;
  /** The term manager; not owned, outlives the solver. */
  TermManager& d_tm;
};

}  // namespace quzo

#endif
