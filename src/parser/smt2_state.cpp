/*
 * The SMT-LIB parser state: construction, set-logic with its symbol groups,
 * logic queries, checks of user symbols and term names.
 */
#include "parser/smt2_state.h"

#include <sstream>

#include "interface/quzo_grammar.h"
#include "interface/quzo_solver.h"
#include "interface/quzo_term_manager.h"
#include "parser/sym_manager.h"

namespace quzo::parser
{

using internal::theory::TheoryId;

namespace
{

enum class SymbolForm
{
  OPERATOR,
  INDEXED,
  OPERATOR_INDEXED,
  BINDER,
  KIND_ONLY,
};

enum class SymbolModes
{
  ALL_MODES,
  NOT_STRICT,
};

}  // namespace

Smt2State::Smt2State(ParserStateCallback* psc, Solver* solver, SymManager* sm,
                     ParsingMode parsingMode, bool isSygus)
    : ParserState(psc, solver, sm, parsingMode),
      d_isSygus(isSygus),
      d_freshBinders(solver->getOption("fresh-binders") == "true"),
      d_logicSet(false)
{
}

Smt2State::~Smt2State() {}

bool Smt2State::isLogicSet() const
{
  return d_logicSet;
}

void Smt2State::addSymbolGroup(SymbolGroup group)
{
  struct Row
  {
    SymbolGroup d_group;
    SymbolForm d_form;
    const char* d_name;
    Kind d_kind;
    SymbolModes d_modes;
  };
  static const Row s_rows[] = {
#define QUZO_SMT2_SYMBOL(group, form, name, kind, modes) \
  {SymbolGroup::group, SymbolForm::form, name, Kind::kind, SymbolModes::modes},
#include "parser/smt2_symbols.def"
#undef QUZO_SMT2_SYMBOL
  };
  for (const Row& r : s_rows)
  {
    if (r.d_group != group ||
        (r.d_modes == SymbolModes::NOT_STRICT && strictModeEnabled()))
    {
      continue;
    }
    switch (r.d_form)
    {
      case SymbolForm::OPERATOR:
        addNamedOperator(r.d_kind, r.d_name);
        break;
      case SymbolForm::INDEXED:
        addIndexedSymbol(r.d_kind, r.d_name);
        break;
      case SymbolForm::OPERATOR_INDEXED:
        addNamedOperator(r.d_kind, r.d_name);
        addIndexedSymbol(r.d_kind, r.d_name);
        break;
      case SymbolForm::BINDER:
        addBinderOperator(r.d_kind, r.d_name);
        break;
      case SymbolForm::KIND_ONLY:
        addOperator(r.d_kind);
        break;
    }
  }
}

void Smt2State::addNamedOperator(Kind kind, const std::string& name)
{
  addOperator(kind);
  d_operatorKinds[name] = kind;
}

void Smt2State::addIndexedSymbol(Kind kind, const std::string& name)
{
  addOperator(kind);
  d_indexedOperatorKinds[name] = kind;
}

void Smt2State::addBinderOperator(Kind kind, const std::string& name)
{
  addOperator(kind);
  d_operatorKinds[name] = kind;
  d_binderKinds[name] = kind;
}

void Smt2State::addSkolemSymbol(SkolemId id, const std::string& name)
{
  addOperator(Kind::SKOLEM);
  d_operatorKinds[name] = Kind::SKOLEM;
  d_skolemIds[name] = id;
}

void Smt2State::defineConstant(const std::string& name, const Term& t)
{
  defineVar(name, t, false);
}

void Smt2State::setLogic(const std::string& name)
{
  // The user's declarations go one level above the logic's symbols, so that
  // reset-assertions forgets them and keeps the logic's. That level exists
  // already unless the symbol manager is at its base level: a fresh one, one
  // that a reset emptied, or one whose logic a client set (or forced) before
  // any parser pushed it.
  const bool needsUserLevel = d_symman->scopeLevel() == 0;
  if (d_logicSet)
  {
    parseError("Only one set-logic is allowed.");
  }
  d_logicSet = true;
  d_logic = internal::LogicInfo(name);
  if (d_isSygus && !d_logic.isQuantified())
  {
    warning("Logics in sygus are assumed to contain quantifiers.");
    warning("Omit QF_ from the logic to avoid this warning.");
  }
  const bool strict = strictModeEnabled();
  const Sort boolSort = d_tm->getBooleanSort();

  // Core symbols, in every logic.
  defineType("Bool", boolSort, false);
  const Sort emptyTuple = d_tm->mkTupleSort({});
  defineType("Relation", d_tm->mkSetSort(emptyTuple), false);
  defineType("Table", d_tm->mkBagSort(emptyTuple), false);
  defineVar("true", d_tm->mkTrue(), true);
  defineVar("false", d_tm->mkFalse(), true);
  addSymbolGroup(SymbolGroup::CORE);

  if (d_solver->getOption("parse-skolem-definitions") == "true")
  {
    for (int32_t i = 0; i <= static_cast<int32_t>(SkolemId::NONE); ++i)
    {
      const SkolemId id = static_cast<SkolemId>(i);
      std::stringstream ss;
      ss << "@" << id;
      addSkolemSymbol(id, ss.str());
    }
  }
  if (isTheoryEnabled(internal::theory::THEORY_UF))
  {
    addSymbolGroup(SymbolGroup::UF);
  }
  if (d_logic.isHigherOrder())
  {
    addSymbolGroup(SymbolGroup::HIGHER_ORDER);
  }
  if (isTheoryEnabled(internal::theory::THEORY_ARITH))
  {
    const bool ints = d_logic.areIntegersUsed();
    const bool reals = d_logic.areRealsUsed();
    if (ints)
    {
      defineType("Int", d_tm->getIntegerSort(), false);
      addSymbolGroup(SymbolGroup::ARITH);
      if (!strict || !d_logic.isLinear())
      {
        addSymbolGroup(SymbolGroup::INT_DIVISION);
      }
      addSymbolGroup(SymbolGroup::INT);
    }
    if (reals)
    {
      defineType("Real", d_tm->getRealSort(), false);
      addSymbolGroup(SymbolGroup::ARITH);
      addSymbolGroup(SymbolGroup::REAL);
    }
    if (ints && reals)
    {
      addSymbolGroup(SymbolGroup::INT_REAL);
    }
    if (d_logic.areTranscendentalsUsed())
    {
      defineConstant("real.pi", d_tm->mkPi());
      addSymbolGroup(SymbolGroup::TRANSCENDENTAL);
    }
    addSymbolGroup(SymbolGroup::ARITH_EXTENSIONS);
  }
  if (isTheoryEnabled(internal::theory::THEORY_ARRAYS))
  {
    addSymbolGroup(SymbolGroup::ARRAYS);
  }
  if (isTheoryEnabled(internal::theory::THEORY_BV))
  {
    addSymbolGroup(SymbolGroup::BV);
    if (isTheoryEnabled(internal::theory::THEORY_ARITH) &&
        d_logic.areIntegersUsed())
    {
      addSymbolGroup(SymbolGroup::BV_INT);
    }
  }
  if (isTheoryEnabled(internal::theory::THEORY_DATATYPES))
  {
    defineType("UnitTuple", d_tm->mkTupleSort({}), false);
    addSymbolGroup(SymbolGroup::DATATYPES);
    if (!strict)
    {
      defineConstant("tuple.unit", d_tm->mkTuple({}));
      defineConstant("nullable.null",
                     d_tm->mkNullableNull(d_tm->mkNullableSort(boolSort)));
    }
  }
  if (isTheoryEnabled(internal::theory::THEORY_SETS))
  {
    // Placeholders of sort (Set Bool) and Bool: an ascription gives them
    // their sort.
    defineConstant("set.empty", d_tm->mkEmptySet(d_tm->mkSetSort(boolSort)));
    defineConstant("set.universe", d_tm->mkUniverseSet(boolSort));
    addSymbolGroup(SymbolGroup::SETS);
  }
  if (isTheoryEnabled(internal::theory::THEORY_BAGS))
  {
    defineConstant("bag.empty", d_tm->mkEmptyBag(d_tm->mkBagSort(boolSort)));
    addSymbolGroup(SymbolGroup::BAGS);
  }
  if (isTheoryEnabled(internal::theory::THEORY_STRINGS))
  {
    defineType("String", d_tm->getStringSort(), false);
    defineType("RegLan", d_tm->getRegExpSort(), false);
    defineType("Int", d_tm->getIntegerSort(), false);
    defineConstant("re.none", d_tm->mkRegexpNone());
    defineConstant("re.allchar", d_tm->mkRegexpAllchar());
    defineConstant("seq.empty", d_tm->mkEmptySequence(boolSort));
    defineConstant("re.all", d_tm->mkRegexpAll());
    addSymbolGroup(SymbolGroup::STRINGS);
  }
  if (isTheoryEnabled(internal::theory::THEORY_FP))
  {
    defineType("RoundingMode", d_tm->getRoundingModeSort(), false);
    defineType("Float16", d_tm->mkFloatingPointSort(5, 11), false);
    defineType("Float32", d_tm->mkFloatingPointSort(8, 24), false);
    defineType("Float64", d_tm->mkFloatingPointSort(11, 53), false);
    defineType("Float128", d_tm->mkFloatingPointSort(15, 113), false);
    const std::pair<const char*, const char*> names[] = {
        {"RNE", "roundNearestTiesToEven"}, {"RNA", "roundNearestTiesToAway"},
        {"RTP", "roundTowardPositive"},    {"RTN", "roundTowardNegative"},
        {"RTZ", "roundTowardZero"},
    };
    const RoundingMode modes[] = {
        RoundingMode::ROUND_NEAREST_TIES_TO_EVEN,
        RoundingMode::ROUND_NEAREST_TIES_TO_AWAY,
        RoundingMode::ROUND_TOWARD_POSITIVE,
        RoundingMode::ROUND_TOWARD_NEGATIVE,
        RoundingMode::ROUND_TOWARD_ZERO,
    };
    for (size_t i = 0; i < 5; ++i)
    {
      const Term rm = d_tm->mkRoundingMode(modes[i]);
      defineConstant(names[i].first, rm);
      defineConstant(names[i].second, rm);
    }
    addSymbolGroup(SymbolGroup::FP);
  }
  if (isTheoryEnabled(internal::theory::THEORY_FF))
  {
    addSymbolGroup(SymbolGroup::FF);
  }
  if (isTheoryEnabled(internal::theory::THEORY_SEP))
  {
    defineConstant("sep.emp", d_tm->mkSepEmp());
    defineConstant("sep.nil", d_tm->mkSepNil(boolSort));
    addSymbolGroup(SymbolGroup::SEP);
  }
  if (needsUserLevel)
  {
    pushScope(true);
  }
}

void Smt2State::ensureLogicSet()
{
  if (isLogicSet())
  {
    return;
  }
  if (strictModeEnabled())
  {
    parseError("set-logic must appear before this point.");
  }
  std::string name;
  if (d_symman->isLogicForced())
  {
    name = d_symman->getLogic();
  }
  else
  {
    warning("No set-logic command was given before this point.");
    warning("quzo will make all theories available.");
    warning(
        "Consider setting a stricter logic for (likely) better performance.");
    warning("To suppress this warning in the future use (set-logic ALL).");
    name = "ALL";
  }
  setLogic(name);
  const std::string logic = d_logic.getLogicString();
  d_solver->setLogic(logic);
  d_symman->setLogic(logic, false);
}

bool Smt2State::getTesterName(Term cons, std::string& name)
{
  if (strictModeEnabled())
  {
    return false;
  }
  std::stringstream ss;
  ss << "is-" << cons;
  name = ss.str();
  return true;
}

void Smt2State::reset()
{
  d_logicSet = false;
  d_logic = internal::LogicInfo();
  d_operatorKinds.clear();
  resetLastNamedTerm();
}

bool Smt2State::hasOperatorSymbol(const std::string& name) const
{
  return d_operatorKinds.find(name) != d_operatorKinds.end();
}

Kind Smt2State::operatorKindOf(const std::string& name) const
{
  auto it = d_operatorKinds.find(name);
  return it == d_operatorKinds.end() ? Kind::UNDEFINED_KIND : it->second;
}

bool Smt2State::hasIndexedSymbol(const std::string& name) const
{
  return d_indexedOperatorKinds.find(name) != d_indexedOperatorKinds.end();
}

bool Smt2State::isTheoryEnabled(TheoryId theory) const
{
  return d_logic.isTheoryEnabled(theory);
}

bool Smt2State::isHigherOrder() const
{
  return d_logic.isHigherOrder();
}

bool Smt2State::hasCardinalityConstraints() const
{
  return d_logic.hasCardinalityConstraints();
}

bool Smt2State::grammarsAllowed() const
{
  return d_isSygus || d_solver->getOption("produce-abducts") == "true" ||
         d_solver->getOption("produce-interpolants") == "true";
}

bool Smt2State::isIntegerConstant(const Term& t) const
{
  return t.getKind() == Kind::CONST_INTEGER;
}

bool Smt2State::isBitVectorConstant(const Term& t) const
{
  return t.getKind() == Kind::CONST_BITVECTOR;
}

Term Smt2State::mkConjunction(const std::vector<Term>& terms)
{
  if (terms.empty())
  {
    return d_tm->mkTrue();
  }
  if (terms.size() == 1)
  {
    return terms[0];
  }
  return d_tm->mkTerm(Kind::AND, terms);
}

Term Smt2State::termFromParseOp(const ParseOp& op)
{
  if (op.d_kind != Kind::NULL_TERM)
  {
    parseError(
        "Bad syntax for qualified identifier operator in term position.");
  }
  if (op.d_expr.isNull())
  {
    checkDeclarationWithHint(op.d_name, DeclarationCheck::MUST_BE_DECLARED);
    return getVariable(op.d_name);
  }
  return op.d_expr;
}

Grammar* Smt2State::makeOwnedGrammar(const std::vector<Term>& boundVars,
                                     const std::vector<Term>& nonTerminals)
{
  auto g =
      std::make_unique<Grammar>(d_solver->mkGrammar(boundVars, nonTerminals));
  d_ownedGrammars.push_back(std::move(g));
  return d_ownedGrammars.back().get();
}

void Smt2State::checkDeclarationWithHint(const std::string& name,
                                         DeclarationCheck check,
                                         SymbolType type, std::string notes)
{
  bool minusDigits = name.size() > 1 && name[0] == '-';
  for (size_t i = 1; minusDigits && i < name.size(); ++i)
  {
    minusDigits = name[i] >= '0' && name[i] <= '9';
  }
  if (minusDigits)
  {
    notes += "You may have intended to apply unary minus: `(- " +
             name.substr(1) + ")'\n";
  }
  checkDeclaration(name, check, type, notes);
}

void Smt2State::checkUserSymbol(const std::string& name)
{
  if (d_parsingMode != ParsingMode::LENIENT && !name.empty() &&
      (name[0] == '.' || name[0] == '@'))
  {
    parseError("cannot declare or define symbol `" + name +
               "'; symbols starting with . and @ are reserved in SMT-LIB");
  }
  if (hasOperatorSymbol(name))
  {
    parseError("Symbol `" + name + "' is shadowing a theory function symbol");
  }
}

void Smt2State::checkUserSortSymbol(const std::string& name)
{
  if (isBuiltinSortConstructor(name))
  {
    parseError("Symbol `" + name + "' is shadowing a theory sort symbol");
  }
}

void Smt2State::nameTerm(const Term& t, const std::string& name)
{
  checkUserSymbol(name);
  if (d_symman->setExpressionName(t, name, false) ==
      NamingOutcome::IN_LOCAL_SCOPE)
  {
    parseError(
        "Cannot name a term in a binder (e.g., quantifiers, definitions)");
  }
  defineVar(name, t);
  d_lastNamedTerm = std::make_pair(t, name);
}

bool Smt2State::isAtNumeralSymbol(const std::string& name) const
{
  if (name.size() < 2 || name[0] != '@' || name[1] == '0')
  {
    return false;
  }
  for (size_t i = 1; i < name.size(); ++i)
  {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

void Smt2State::resetLastNamedTerm()
{
  d_lastNamedTerm = {Term(), ""};
}

}  // namespace quzo::parser
