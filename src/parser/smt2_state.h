/*
 * The parser state of SMT-LIB 2.6 and SyGuS 2 input: the logic, the symbols
 * that each logic brings (operator, indexed-operator, binder and skolem
 * symbols with their interface kinds), the application of parsed operators,
 * indexed symbols, literals and sorts, the naming of terms with :named, and
 * the grammars of SyGuS input.
 *
 * The operations, grouped by their files:
 * - smt2_state.cpp: construction, set-logic and its symbol groups, logic
 *   queries, the checks of user symbols, term names;
 * - smt2_state_ops.cpp: parse operators and their application, indexed
 *   operators, literals and sorts;
 * - smt2_state_commands.cpp: the services to the command parser.
 */
#ifndef QUZO__PARSER__SMT2_STATE_H
#define QUZO__PARSER__SMT2_STATE_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "expr/theory_id.h"
#include "interface/quzo_types.h"
#include "parser/parse_op.h"
#include "parser/parser_state.h"
#include "theory/logic_info.h"

namespace quzo
{
class Grammar;
}

namespace quzo::parser
{

class Cmd;

class Smt2State : public ParserState
{
 public:
  Smt2State(ParserStateCallback* psc, Solver* solver, SymManager* sm,
            ParsingMode parsingMode, bool isSygus);
  ~Smt2State() override;

  /* ------------------------------------------------------------------ */
  /* Logic set-up and queries (smt2_state.cpp)                          */
  /* ------------------------------------------------------------------ */

  /** Whether a set-logic has been processed. */
  bool isLogicSet() const override;
  /**
   * Sets the logic once: parses the name and registers the sorts,
   * constants and operators the logic enables. Raises "Only one set-logic
   * is allowed." for a second one.
   */
  void setLogic(const std::string& name);
  /**
   * Makes sure a logic is in force: in strict mode a parse error without
   * one; otherwise the forced logic of the symbol manager, or "ALL" with
   * four warnings. The logic is also given to the solver and the symbol
   * manager.
   */
  void ensureLogicSet();
  /** "is-" and the constructor's name; false in strict mode. */
  bool getTesterName(Term cons, std::string& name) override;
  /** Forgets the logic and its operator symbols. */
  void reset() override;

  bool hasOperatorSymbol(const std::string& name) const;
  /** The kind of an operator symbol; only asked for known symbols. */
  Kind operatorKindOf(const std::string& name) const;
  bool hasIndexedSymbol(const std::string& name) const;
  bool isTheoryEnabled(internal::theory::TheoryId theory) const;
  bool isHigherOrder() const;
  bool hasCardinalityConstraints() const;
  /**
   * Whether grammars may be written: SyGuS input, or produce-abducts or
   * produce-interpolants on.
   */
  bool grammarsAllowed() const;
  bool isIntegerConstant(const Term& t) const;
  bool isBitVectorConstant(const Term& t) const;

  /** true, the single term, or the conjunction of the terms. */
  Term mkConjunction(const std::vector<Term>& terms);
  /** The term that a parse operator denotes in term position. */
  Term termFromParseOp(const ParseOp& op);
  /**
   * A grammar over the bound variables and non-terminals, owned by the
   * state until it is destroyed.
   */
  Grammar* makeOwnedGrammar(const std::vector<Term>& boundVars,
                            const std::vector<Term>& nonTerminals);

  /**
   * checkDeclaration, with a hint to write a unary minus when the name is a
   * minus sign followed by digits.
   */
  void checkDeclarationWithHint(const std::string& name, DeclarationCheck check,
                                SymbolType type = SymbolType::VARIABLE,
                                std::string notes = "");
  /**
   * Refuses a user-declared name that starts with "." or "@" (except in
   * lenient mode) or that is an operator symbol of the logic.
   */
  void checkUserSymbol(const std::string& name);
  /**
   * Refuses a user sort (declared, defined or a datatype) named like a
   * built-in sort constructor of the logic: the built-in one would be used
   * for every (name s1 ... sk) and the user's sort would be silently
   * ignored.
   */
  void checkUserSortSymbol(const std::string& name);

  /**
   * Handles (! t :named n): checks the name, records it with the symbol
   * manager, binds it to the term and remembers the pair.
   */
  void nameTerm(const Term& t, const std::string& name);
  /** "@" followed by decimal digits, the first not 0. */
  bool isAtNumeralSymbol(const std::string& name) const;
  /** The last term named by nameTerm and its name. */
  const std::pair<Term, std::string>& getLastNamedTerm() const
  {
    return d_lastNamedTerm;
  }
  /** Forgets the last named term (before an assert is read). */
  void resetLastNamedTerm();

  /* ------------------------------------------------------------------ */
  /* Parse operators, indexed symbols and sorts (smt2_state_ops.cpp)    */
  /* ------------------------------------------------------------------ */

  /** The term of the parsed operator applied to the arguments. */
  Term applyParseOp(const ParseOp& p, std::vector<Term>& args);
  /** The tester of a constructor or the updater of a selector. */
  Term mkTesterOrUpdater(Kind k, const std::vector<std::string>& symbols,
                         const std::vector<Term>& args);
  /** Rewrites the parse operator into the head (as id s). */
  void ascribeParseOp(ParseOp& p, Sort s);

  /** The kind of an indexed operator symbol; a parse error when unknown. */
  Kind indexedOperatorKind(const std::string& name);
  bool isBinder(const std::string& name) const;
  /** The kind of a binder symbol; a parse error when unknown. */
  Kind binderKind(const std::string& name);
  /** (_ name n1 ... nk) in term position: FP specials and bvN. */
  Term mkIndexedLiteral(const std::string& name,
                        const std::vector<uint32_t>& numerals);
  /** (_ name x1 ... xk) with a symbolic index: char and fmf.card. */
  Term mkIndexedSymbolLiteral(const std::string& name,
                              const std::vector<std::string>& indices);
  /** An Int constant, or a Real one when the logic has only reals. */
  Term mkNumeral(const std::string& digits);
  /** (_ BitVec w), (_ FiniteField p), (_ FloatingPoint e s). */
  Sort mkIndexedSort(const std::string& name,
                     const std::vector<std::string>& indices);
  /**
   * The built-in parametric sorts (Array, Set, Bag, Seq, Tuple, Nullable,
   * Relation, Table, ->), else the user's sort constructors.
   */
  Sort getParametricSort(const std::string& name,
                         const std::vector<Sort>& args) override;
  /** Whether getParametricSort builds a sort of this name itself. */
  bool isBuiltinSortConstructor(const std::string& name) const;

  /* ------------------------------------------------------------------ */
  /* Services to the command parser (smt2_state_commands.cpp)           */
  /* ------------------------------------------------------------------ */

  modes::BlockModelsMode parseBlockModelsMode(const std::string& word);
  modes::LearnedLitType parseLearnedLitType(const std::string& word);
  modes::ProofComponent parseProofComponent(const std::string& word);
  modes::FindSynthTarget parseFindSynthTarget(const std::string& word);
  void checkFreeSortsAllowed();
  void checkFunctionsAllowed();
  std::unique_ptr<Cmd> mkPushCommand(std::optional<uint32_t> count);
  std::unique_ptr<Cmd> mkPopCommand(std::optional<uint32_t> count);
  std::unique_ptr<Cmd> mkInvConstraint(const std::vector<std::string>& names);
  Term bindRecursiveFunction(
      const std::string& fname,
      const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
      Sort range, std::vector<Term>& flattenVars);
  void pushRecursiveFunctionScope(
      const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
      Term func, const std::vector<Term>& flattenVars, std::vector<Term>& bvs);
  bool isSygusInput() const { return d_isSygus; }
  /** The option fresh-binders when the state was made. */
  bool freshBindersEnabled() const { return d_freshBinders; }

 protected:
  /** The symbol groups that set-logic registers (smt2_symbols.def). */
  enum class SymbolGroup
  {
    CORE,
    UF,
    HIGHER_ORDER,
    ARITH,
    INT_DIVISION,
    INT,
    REAL,
    INT_REAL,
    ARITH_EXTENSIONS,
    TRANSCENDENTAL,
    ARRAYS,
    BV,
    BV_INT,
    DATATYPES,
    STRINGS,
    FP,
    FF,
    SEP,
    SETS,
    BAGS,
  };
  /** Registers the operator rows of a group (leaving out the extensions in
   * strict mode). */
  void addSymbolGroup(SymbolGroup group);
  void addNamedOperator(Kind kind, const std::string& name);
  void addIndexedSymbol(Kind kind, const std::string& name);
  void addBinderOperator(Kind kind, const std::string& name);
  void addSkolemSymbol(SkolemId id, const std::string& name);
  /** Binds a constant of the logic by name. */
  void defineConstant(const std::string& name, const Term& t);

  /** The input is SyGuS 2. */
  bool d_isSygus;
  /** The option fresh-binders at construction. */
  bool d_freshBinders;
  /** A set-logic has been processed. */
  bool d_logicSet;
  /** The logic; unlocked (refusing queries) until a logic is set. */
  internal::LogicInfo d_logic;
  std::unordered_map<std::string, Kind> d_operatorKinds;
  std::unordered_map<std::string, SkolemId> d_skolemIds;
  std::unordered_map<std::string, Kind> d_indexedOperatorKinds;
  std::unordered_map<std::string, Kind> d_binderKinds;
  std::pair<Term, std::string> d_lastNamedTerm;
  std::vector<std::unique_ptr<Grammar>> d_ownedGrammars;
};

}  // namespace quzo::parser

#endif
