/*
 * The services of Smt2State to the command parser: the keyword parsers of
 * block-model, get-learned-literals, get-proof and find-synth, the checks
 * that refuse declarations the logic cannot express, push and pop, the
 * expansion of inv-constraint and the two steps of recursive definitions.
 */
#include <string>

#include "parser/commands.h"
#include "parser/smt2_state.h"
#include "parser/sym_manager.h"

namespace quzo::parser
{

namespace
{

/** The largest count of one push command. */
constexpr uint32_t kMaxPushCount = 1u << 20;

/**
 * The value whose word equals the text (whole, case-sensitive), in the
 * order given; a parse error message + text + "'" for any other text.
 */
template <class Mode, size_t N>
Mode parseModeWord(Smt2State& state,
                   const std::string& text,
                   const std::pair<const char*, Mode> (&words)[N],
                   const char* message)
{
  for (const auto& [word, mode] : words)
  {
    if (text == word)
    {
      return mode;
    }
  }
  state.parseError(message + text + "'");
}

}  // namespace

modes::BlockModelsMode Smt2State::parseBlockModelsMode(const std::string& word)
{
  using M = modes::BlockModelsMode;
  static const std::pair<const char*, M> words[] = {
      {"literals", M::LITERALS}, {"values", M::VALUES}};
  return parseModeWord(*this, word, words, "Unknown block models mode `");
}

modes::LearnedLitType Smt2State::parseLearnedLitType(const std::string& word)
{
  // The printed name of the last type, "unknown", is not a keyword.
  using M = modes::LearnedLitType;
  static const std::pair<const char*, M> words[] = {
      {"preprocess_solved", M::PREPROCESS_SOLVED},
      {"preprocess", M::PREPROCESS},
      {"input", M::INPUT},
      {"solvable", M::SOLVABLE},
      {"constant_prop", M::CONSTANT_PROP},
      {"internal", M::INTERNAL}};
  return parseModeWord(*this, word, words, "Unknown learned literal type `");
}

modes::ProofComponent Smt2State::parseProofComponent(const std::string& word)
{
  using M = modes::ProofComponent;
  static const std::pair<const char*, M> words[] = {
      {"raw_preprocess", M::RAW_PREPROCESS},
      {"preprocess", M::PREPROCESS},
      {"sat", M::SAT},
      {"theory_lemmas", M::THEORY_LEMMAS},
      {"full", M::FULL}};
  return parseModeWord(*this, word, words, "Unknown proof component `");
}

modes::FindSynthTarget Smt2State::parseFindSynthTarget(const std::string& word)
{
  using M = modes::FindSynthTarget;
  static const std::pair<const char*, M> words[] = {
      {"enum", M::ENUM},
      {"rewrite", M::REWRITE},
      {"rewrite_unsound", M::REWRITE_UNSOUND},
      {"rewrite_input", M::REWRITE_INPUT},
      {"query", M::QUERY}};
  return parseModeWord(*this, word, words, "Unknown find synth target `");
}

void Smt2State::checkFreeSortsAllowed()
{
  using internal::theory::TheoryId;
  if (!d_logic.isTheoryEnabled(TheoryId::THEORY_UF)
      && !d_logic.isTheoryEnabled(TheoryId::THEORY_ARRAYS)
      && !d_logic.isTheoryEnabled(TheoryId::THEORY_DATATYPES)
      && !d_logic.isTheoryEnabled(TheoryId::THEORY_SETS)
      && !d_logic.isTheoryEnabled(TheoryId::THEORY_BAGS))
  {
    parseError("Free sort symbols not allowed in "
               + d_logic.getLogicString());
  }
}

void Smt2State::checkFunctionsAllowed()
{
  if (!d_logic.isTheoryEnabled(internal::theory::TheoryId::THEORY_UF)
      && !d_logic.isHigherOrder())
  {
    parseError("Functions (of non-zero arity) cannot be declared in logic "
               + d_logic.getLogicString()
               + ". Try including UF or adding the prefix HO_.");
  }
}

std::unique_ptr<Cmd> Smt2State::mkPushCommand(std::optional<uint32_t> count)
{
  ensureLogicSet();
  if (!count && strictModeEnabled())
  {
    parseError(
        "Strict compliance mode demands an integer to be provided to "
        "(push).  Maybe you want (push 1)?");
  }
  uint32_t n = count.value_or(1);
  if (n > kMaxPushCount)
  {
    // Each level costs memory in the parser and in the solver; a count in
    // the billions would exhaust it instead of answering.
    parseError("Cannot push more than " + std::to_string(kMaxPushCount)
               + " levels at once");
  }
  // The parser's scopes change now, so that the declarations parsed after
  // the push are forgotten by the parser at the matching pop.
  for (uint32_t i = 0; i < n; ++i)
  {
    pushScope(true);
  }
  return std::make_unique<PushCommand>(n);
}

std::unique_ptr<Cmd> Smt2State::mkPopCommand(std::optional<uint32_t> count)
{
  ensureLogicSet();
  if (!count && strictModeEnabled())
  {
    parseError(
        "Strict compliance mode demands an integer to be provided to "
        "(pop).  Maybe you want (pop 1)?");
  }
  uint32_t n = count.value_or(1);
  // Only the levels that push commands opened may be closed: the symbol
  // manager's base level holds the declarations made before any push. (With
  // global declarations a push opens no level, and a pop closes none.)
  if (!d_symman->getGlobalDeclarations() && n >= scopeLevel())
  {
    parseError("cannot pop beyond first pushed context");
  }
  for (uint32_t i = 0; i < n; ++i)
  {
    popScope();
  }
  return std::make_unique<PopCommand>(n);
}

std::unique_ptr<Cmd> Smt2State::mkInvConstraint(
    const std::vector<std::string>& names)
{
  ensureLogicSet();
  if (names.size() != 4)
  {
    parseError("Bad syntax for inv-constraint: expected 4 arguments.");
  }
  std::vector<Term> terms;
  for (const std::string& name : names)
  {
    if (!isDeclared(name, SymbolType::VARIABLE))
    {
      parseError("Function " + name + " in inv-constraint is not defined.");
    }
    terms.push_back(getVariable(name));
  }
  return std::make_unique<SygusInvConstraintCommand>(terms);
}

Term Smt2State::bindRecursiveFunction(
    const std::string& fname,
    const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
    Sort range,
    std::vector<Term>& flattenVars)
{
  std::vector<Sort> sorts;
  for (const auto& [name, sort] : sortedVarNames)
  {
    sorts.push_back(sort);
  }
  // A function-sorted range contributes its argument sorts as further
  // arguments, with a variable each.
  range = flattenFunctionType(sorts, range, flattenVars);
  Sort ft = sorts.empty() ? range : d_tm->mkFunctionSort(sorts, range);
  return bindVar(fname, ft, true);
}

void Smt2State::pushRecursiveFunctionScope(
    const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
    Term,
    const std::vector<Term>& flattenVars,
    std::vector<Term>& bvs)
{
  pushScope(false);
  for (const auto& [name, sort] : sortedVarNames)
  {
    bvs.push_back(bindBoundVar(name, sort, d_freshBinders));
  }
  bvs.insert(bvs.end(), flattenVars.begin(), flattenVars.end());
}

}  // namespace quzo::parser
