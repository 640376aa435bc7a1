/*
 * The command classes of the SMT-LIB and SyGuS command parser, grouped as
 * their definitions are:
 *   commands_control.cpp       the empty command, echo, assert, push, pop,
 *                              reset, reset-assertions, exit, set-logic,
 *                              set-info, get-info, set-option, get-option,
 *                              check-sat, check-sat-assuming,
 *                              get-assertions, simplify
 *   commands_declarations.cpp  declare-fun, declare-pool, declare-sort,
 *                              define-sort, define-fun, declare-var,
 *                              define-fun-rec, declare-oracle-fun,
 *                              declare-heap, declare-datatypes
 *   commands_queries.cpp       get-value, get-assignment, get-model,
 *                              block-model, block-model-values, get-proof,
 *                              get-instantiations, get-unsat-assumptions,
 *                              get-unsat-core, get-unsat-core-lemmas,
 *                              get-difficulty, get-timeout-core,
 *                              get-learned-literals
 *   commands_synthesis.cpp     synth-fun, constraint, assume,
 *                              inv-constraint, check-synth, find-synth,
 *                              get-interpolant, get-abduct, get-qe
 * Constructors copy their arguments and do nothing else. Keys and option
 * names are held without their leading colon.
 */
#ifndef QUZO__PARSER__COMMANDS_H
#define QUZO__PARSER__COMMANDS_H

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "parser/cmd.h"

namespace quzo::parser
{

/*
 * The operations that every command class defines: invoke, which runs the
 * command and sets its status; getCommandName, its SMT-LIB keyword; and
 * toStream, which prints the command through the printer of the stream.
 * Commands that have a result to show also define printResult.
 */
#define QUZO_CMD_OVERRIDES                                \
  void invoke(Solver* solver, SymManager* sm) override;  \
  std::string getCommandName() const override;           \
  void toStream(std::ostream& out) const override;
#define QUZO_CMD_OVERRIDES_WITH_RESULT                             \
  QUZO_CMD_OVERRIDES                                              \
  void printResult(Solver* solver, std::ostream& out) const override;

/* ---------------------------------------------------------------------- */
/* Control, information, option and assertion commands                    */
/* ---------------------------------------------------------------------- */

/** A command that does nothing (a set-logic under a forced logic, ...). */
class EmptyCommand : public Cmd
{
 public:
  explicit EmptyCommand(std::string name = "");
  std::string getName() const;
  QUZO_CMD_OVERRIDES

 private:
  std::string d_name;
};

class EchoCommand : public Cmd
{
 public:
  explicit EchoCommand(std::string output = "");
  std::string getOutput() const;
  /* printResult: The text as an SMT-LIB string literal, and a newline. */
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::string d_output;
};

class AssertCommand : public Cmd
{
 public:
  explicit AssertCommand(const Term& t);
  Term getTerm() const;
  QUZO_CMD_OVERRIDES

 private:
  Term d_term;
};

class PushCommand : public Cmd
{
 public:
  explicit PushCommand(uint32_t nscopes);
  QUZO_CMD_OVERRIDES

 private:
  uint32_t d_nscopes;
};

class PopCommand : public Cmd
{
 public:
  explicit PopCommand(uint32_t nscopes);
  QUZO_CMD_OVERRIDES

 private:
  uint32_t d_nscopes;
};

/** Forgets every symbol, then rebuilds the solver (Cmd::resetSolver). */
class ResetCommand : public Cmd
{
 public:
  ResetCommand() = default;
  QUZO_CMD_OVERRIDES
};

class ResetAssertionsCommand : public Cmd
{
 public:
  ResetAssertionsCommand() = default;
  QUZO_CMD_OVERRIDES
};

/** exit: reports success; stopping the input is the caller's business. */
class QuitCommand : public Cmd
{
 public:
  QuitCommand() = default;
  QUZO_CMD_OVERRIDES
};

class SetBenchmarkLogicCommand : public Cmd
{
 public:
  explicit SetBenchmarkLogicCommand(std::string logic);
  std::string getLogic() const;
  QUZO_CMD_OVERRIDES

 private:
  std::string d_logic;
};

class SetInfoCommand : public Cmd
{
 public:
  SetInfoCommand(const std::string& flag, const std::string& value);
  const std::string& getFlag() const;
  const std::string& getValue() const;
  QUZO_CMD_OVERRIDES

 private:
  std::string d_flag;
  std::string d_value;
};

class GetInfoCommand : public Cmd
{
 public:
  explicit GetInfoCommand(std::string flag);
  std::string getFlag() const;
  std::string getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::string d_flag;
  std::string d_result;
};

class SetOptionCommand : public Cmd
{
 public:
  SetOptionCommand(const std::string& flag, const std::string& value);
  const std::string& getFlag() const;
  const std::string& getValue() const;
  QUZO_CMD_OVERRIDES

 private:
  std::string d_flag;
  std::string d_value;
};

class GetOptionCommand : public Cmd
{
 public:
  explicit GetOptionCommand(std::string flag);
  std::string getFlag() const;
  std::string getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::string d_flag;
  std::string d_result;
};

class CheckSatCommand : public Cmd
{
 public:
  CheckSatCommand() = default;
  Result getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  Result d_result;
};

class CheckSatAssumingCommand : public Cmd
{
 public:
  explicit CheckSatAssumingCommand(Term term);
  explicit CheckSatAssumingCommand(const std::vector<Term>& terms);
  const std::vector<Term>& getTerms() const;
  Result getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::vector<Term> d_terms;
  Result d_result;
};

/**
 * A command whose result is a text kept verbatim and printed as it is
 * (get-assertions, get-model, get-proof).
 */
class TextResultCommand : public Cmd
{
 public:
  void printResult(Solver* solver, std::ostream& out) const override;

 protected:
  std::string d_result;
};

class GetAssertionsCommand : public TextResultCommand
{
 public:
  GetAssertionsCommand() = default;
  std::string getResult() const;
  QUZO_CMD_OVERRIDES
};

class SimplifyCommand : public Cmd
{
 public:
  explicit SimplifyCommand(Term term);
  Term getTerm() const;
  Term getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  Term d_term;
  Term d_result;
};

/* ---------------------------------------------------------------------- */
/* Declaration and definition commands                                    */
/* ---------------------------------------------------------------------- */

/** A command that declares or defines one named symbol. */
class DeclarationDefinitionCommand : public Cmd
{
 public:
  explicit DeclarationDefinitionCommand(const std::string& id);
  std::string getSymbol() const;

 protected:
  /**
   * Binds the symbol to the term, overloads allowed. On a refusal the
   * status becomes the failure "Cannot bind ..." and the result is false.
   */
  bool bindToTerm(SymManager* sm, Term term, bool doOverload);

  std::string d_symbol;
};

class DeclareFunctionCommand : public DeclarationDefinitionCommand
{
 public:
  DeclareFunctionCommand(const std::string& id,
                         const std::vector<Sort>& argSorts,
                         Sort sort);
  std::vector<Sort> getArgSorts() const;
  Sort getSort() const;
  QUZO_CMD_OVERRIDES

 private:
  std::vector<Sort> d_argSorts;
  Sort d_sort;
};

class DeclarePoolCommand : public DeclarationDefinitionCommand
{
 public:
  DeclarePoolCommand(const std::string& id,
                     Sort sort,
                     const std::vector<Term>& initValue);
  Sort getSort() const;
  const std::vector<Term>& getInitialValue() const;
  QUZO_CMD_OVERRIDES

 private:
  Sort d_sort;
  std::vector<Term> d_initValue;
};

class DeclareSortCommand : public DeclarationDefinitionCommand
{
 public:
  DeclareSortCommand(const std::string& id, uint64_t arity);
  uint64_t getArity() const;
  QUZO_CMD_OVERRIDES

 private:
  uint64_t d_arity;
};

class DefineSortCommand : public DeclarationDefinitionCommand
{
 public:
  DefineSortCommand(const std::string& id, Sort sort);
  DefineSortCommand(const std::string& id,
                    const std::vector<Sort>& params,
                    Sort sort);
  const std::vector<Sort>& getParameters() const;
  Sort getSort() const;
  QUZO_CMD_OVERRIDES

 private:
  std::vector<Sort> d_params;
  Sort d_sort;
};

class DefineFunctionCommand : public DeclarationDefinitionCommand
{
 public:
  DefineFunctionCommand(const std::string& id, Sort sort, Term formula);
  DefineFunctionCommand(const std::string& id,
                        const std::vector<Term>& formals,
                        Sort sort,
                        Term formula);
  const std::vector<Term>& getFormals() const;
  Sort getSort() const;
  Term getFormula() const;
  QUZO_CMD_OVERRIDES

 private:
  std::vector<Term> d_formals;
  Sort d_sort;
  Term d_formula;
};

class DeclareSygusVarCommand : public DeclarationDefinitionCommand
{
 public:
  DeclareSygusVarCommand(const std::string& id, Sort sort);
  Sort getSort() const;
  QUZO_CMD_OVERRIDES

 private:
  Sort d_sort;
};

class DefineFunctionRecCommand : public Cmd
{
 public:
  DefineFunctionRecCommand(Term func,
                           const std::vector<Term>& formals,
                           Term formula);
  DefineFunctionRecCommand(const std::vector<Term>& funcs,
                           const std::vector<std::vector<Term>>& formals,
                           const std::vector<Term>& formula);
  const std::vector<Term>& getFunctions() const;
  const std::vector<std::vector<Term>>& getFormals() const;
  const std::vector<Term>& getFormulas() const;
  QUZO_CMD_OVERRIDES

 private:
  std::vector<Term> d_funcs;
  std::vector<std::vector<Term>> d_formals;
  std::vector<Term> d_formulas;
};

/**
 * declare-oracle-fun as clients build it: it carries the declaration for
 * printing and reports success; it declares and binds nothing.
 */
class DeclareOracleFunCommand : public Cmd
{
 public:
  DeclareOracleFunCommand(const std::string& id,
                          const std::vector<Sort>& argSorts,
                          Sort sort);
  DeclareOracleFunCommand(const std::string& id,
                          const std::vector<Sort>& argSorts,
                          Sort sort,
                          const std::string& binName);
  const std::string& getIdentifier() const;
  Sort getSort() const;
  const std::string& getBinaryName() const;
  QUZO_CMD_OVERRIDES

 private:
  std::string d_id;
  std::vector<Sort> d_argSorts;
  Sort d_sort;
  std::string d_binName;
};

/** declare-heap: its status stays empty, so no response is printed. */
class DeclareHeapCommand : public Cmd
{
 public:
  DeclareHeapCommand(Sort locSort, Sort dataSort);
  Sort getLocationSort() const;
  Sort getDataSort() const;
  QUZO_CMD_OVERRIDES

 private:
  Sort d_locSort;
  Sort d_dataSort;
};

/** A block of datatypes declared together; binds their names when run. */
class DatatypeDeclarationCommand : public Cmd
{
 public:
  explicit DatatypeDeclarationCommand(const Sort& datatype);
  explicit DatatypeDeclarationCommand(const std::vector<Sort>& datatypes);
  const std::vector<Sort>& getDatatypes() const;
  QUZO_CMD_OVERRIDES

 private:
  std::vector<Sort> d_datatypes;
};

/* ---------------------------------------------------------------------- */
/* Value, model, proof and core commands                                  */
/* ---------------------------------------------------------------------- */

class GetValueCommand : public Cmd
{
 public:
  explicit GetValueCommand(Term term);
  explicit GetValueCommand(const std::vector<Term>& terms);
  const std::vector<Term>& getTerms() const;
  const std::vector<Term>& getResult() const;
  /* printResult: ((t1 v1) (t2 v2) ...) and a newline. */
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::vector<Term> d_terms;
  std::vector<Term> d_result;
};

class GetAssignmentCommand : public Cmd
{
 public:
  GetAssignmentCommand() = default;
  /** The list of (name value) pairs; the null term when it is empty. */
  Term getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  Term d_result;
};

class GetModelCommand : public TextResultCommand
{
 public:
  GetModelCommand() = default;
  QUZO_CMD_OVERRIDES
};

class BlockModelCommand : public Cmd
{
 public:
  explicit BlockModelCommand(modes::BlockModelsMode mode);
  QUZO_CMD_OVERRIDES

 private:
  modes::BlockModelsMode d_mode;
};

class BlockModelValuesCommand : public Cmd
{
 public:
  explicit BlockModelValuesCommand(const std::vector<Term>& terms);
  const std::vector<Term>& getTerms() const;
  QUZO_CMD_OVERRIDES

 private:
  std::vector<Term> d_terms;
};

class GetProofCommand : public TextResultCommand
{
 public:
  explicit GetProofCommand(
      modes::ProofComponent c = modes::ProofComponent::FULL);
  QUZO_CMD_OVERRIDES

 private:
  modes::ProofComponent d_component;
};

/** get-instantiations, for clients: the text comes from the solver when
 * the result is printed. */
class GetInstantiationsCommand : public Cmd
{
 public:
  GetInstantiationsCommand();
  /** Whether instantiations may be asked for after a check with result res:
   * sat, unsat, or unknown for an incomplete search. */
  static bool isEnabled(Solver* solver, const Result& res);
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  /** The instantiations as text, asked for by invoke. */
  std::string d_result;
};

class GetUnsatAssumptionsCommand : public Cmd
{
 public:
  GetUnsatAssumptionsCommand() = default;
  std::vector<Term> getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::vector<Term> d_result;
};

class GetUnsatCoreCommand : public Cmd
{
 public:
  GetUnsatCoreCommand();
  const std::vector<Term>& getUnsatCore() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  Solver* d_solver;
  SymManager* d_sm;
  std::vector<Term> d_result;
};

class GetUnsatCoreLemmasCommand : public Cmd
{
 public:
  GetUnsatCoreLemmasCommand() = default;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::vector<Term> d_result;
};

class GetDifficultyCommand : public Cmd
{
 public:
  GetDifficultyCommand();
  const std::map<Term, Term>& getDifficultyMap() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  SymManager* d_sm;
  std::map<Term, Term> d_result;
};

/** get-timeout-core, or get-timeout-core-assuming when it has assumptions. */
class GetTimeoutCoreCommand : public Cmd
{
 public:
  GetTimeoutCoreCommand();
  explicit GetTimeoutCoreCommand(const std::vector<Term>& assumptions);
  Result getResult() const;
  const std::vector<Term>& getTimeoutCore() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  Solver* d_solver;
  SymManager* d_sm;
  std::vector<Term> d_assumptions;
  Result d_result;
  std::vector<Term> d_core;
};

class GetLearnedLiteralsCommand : public Cmd
{
 public:
  explicit GetLearnedLiteralsCommand(modes::LearnedLitType t);
  const std::vector<Term>& getLearnedLiterals() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::vector<Term> d_result;
  modes::LearnedLitType d_type;
};

/* ---------------------------------------------------------------------- */
/* Synthesis and reasoning-service commands                               */
/* ---------------------------------------------------------------------- */

class SynthFunCommand : public DeclarationDefinitionCommand
{
 public:
  SynthFunCommand(const std::string& id,
                  const std::vector<Term>& vars,
                  Sort sort,
                  Grammar* g);
  const std::vector<Term>& getVars() const;
  Sort getSort() const;
  const Grammar* getGrammar() const;
  QUZO_CMD_OVERRIDES

 private:
  std::vector<Term> d_vars;
  Sort d_sort;
  Grammar* d_grammar;
};

/** constraint, or assume when its flag is set. */
class SygusConstraintCommand : public Cmd
{
 public:
  SygusConstraintCommand(const Term& t, bool isAssume = false);
  Term getTerm() const;
  QUZO_CMD_OVERRIDES

 private:
  Term d_term;
  bool d_isAssume;
};

class SygusInvConstraintCommand : public Cmd
{
 public:
  SygusInvConstraintCommand(const std::vector<Term>& predicates);
  SygusInvConstraintCommand(const Term& inv,
                            const Term& pre,
                            const Term& trans,
                            const Term& post);
  const std::vector<Term>& getPredicates() const;
  QUZO_CMD_OVERRIDES

 private:
  std::vector<Term> d_predicates;
};

/** check-synth, or check-synth-next when its flag is set. */
class CheckSynthCommand : public Cmd
{
 public:
  explicit CheckSynthCommand(bool isNext = false);
  SynthResult getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  bool d_isNext;
  SynthResult d_result;
  /** The answer text of every run; never emptied. */
  std::stringstream d_solution;
};

class FindSynthCommand : public Cmd
{
 public:
  FindSynthCommand(modes::FindSynthTarget fst, Grammar* g);
  Term getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  modes::FindSynthTarget d_fst;
  Grammar* d_grammar;
  Term d_result;
};

class FindSynthNextCommand : public Cmd
{
 public:
  FindSynthNextCommand() = default;
  Term getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  Term d_result;
};

class GetInterpolantCommand : public Cmd
{
 public:
  GetInterpolantCommand(const std::string& name, Term conj);
  GetInterpolantCommand(const std::string& name, Term conj, Grammar* g);
  Term getConjecture() const;
  const Grammar* getGrammar() const;
  Term getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::string d_name;
  Term d_conj;
  Grammar* d_sygus_grammar;
  Term d_result;
};

class GetInterpolantNextCommand : public Cmd
{
 public:
  GetInterpolantNextCommand() = default;
  Term getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::string d_name;
  Term d_result;
};

class GetAbductCommand : public Cmd
{
 public:
  GetAbductCommand(const std::string& name, Term conj);
  GetAbductCommand(const std::string& name, Term conj, Grammar* g);
  Term getConjecture() const;
  const Grammar* getGrammar() const;
  std::string getAbductName() const;
  Term getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::string d_name;
  Term d_conj;
  Grammar* d_sygus_grammar;
  Term d_result;
};

class GetAbductNextCommand : public Cmd
{
 public:
  GetAbductNextCommand() = default;
  Term getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  std::string d_name;
  Term d_result;
};

/** get-qe, or get-qe-disjunct when its flag is clear. */
class GetQuantifierEliminationCommand : public Cmd
{
 public:
  GetQuantifierEliminationCommand();
  GetQuantifierEliminationCommand(const Term& term, bool doFull);
  Term getTerm() const;
  bool getDoFull() const;
  Term getResult() const;
  QUZO_CMD_OVERRIDES_WITH_RESULT

 private:
  Term d_term;
  bool d_doFull;
  Term d_result;
};

}  // namespace quzo::parser

#endif
