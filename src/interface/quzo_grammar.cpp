/*
 * Grammar of the public interface: the checks of the client's calls in
 * front of the internal sygus grammar that all copies share.
 */
#include "interface/quzo_grammar.h"

#include <algorithm>
#include <ostream>

#include "expr/sygus_grammar.h"
#include "interface/check.h"

namespace quzo
{

namespace
{

constexpr const char* s_frozen =
    "Grammar cannot be modified after passing it as an argument to synthFun";

}  // namespace

/** The non-terminal of a grammar's rule operation must be one of its own. */
#define QUZO_GRAMMAR_CHECK_NT_SYMBOL(ntSymbol)                             \
  QUZO_API_ARG_CHECK_EXPECTED(                                             \
      std::find(d_grammar->getNonTerminals().begin(),                      \
                d_grammar->getNonTerminals().end(),                        \
                ntSymbol.getNode()) != d_grammar->getNonTerminals().end(), \
      ntSymbol, "ntSymbol")                                                \
      << "ntSymbol to be one of the non-terminal symbols given in the "    \
         "predeclaration"

Grammar::Grammar() : d_tm(nullptr) {}

Grammar::Grammar(TermManager* tm, const std::vector<Term>& boundVars,
                 const std::vector<Term>& ntSymbols)
    : d_tm(tm),
      d_grammar(std::make_shared<internal::SygusGrammar>(
          Term::termVectorToNodes(boundVars),
          Term::termVectorToNodes(ntSymbols)))
{
}

Grammar::~Grammar() = default;

bool Grammar::isNull() const
{
  return d_grammar == nullptr;
}

void Grammar::addRule(const Term& ntSymbol, const Term& rule)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "grammar");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNull(),
      "void quzo::Grammar::addRule(const quzo::Term&, const quzo::Term&)");
  QUZO_API_CHECK(!d_grammar->isResolved()) << s_frozen;
  QUZO_API_ARG_CHECK_NOT_NULL(ntSymbol);
  QUZO_API_ARG_CHECK_ASSOC_OBJECT(ntSymbol.d_tm, "term", d_tm);
  QUZO_API_ARG_CHECK_NOT_NULL(rule);
  QUZO_API_ARG_CHECK_ASSOC_OBJECT(rule.d_tm, "term", d_tm);
  QUZO_GRAMMAR_CHECK_NT_SYMBOL(ntSymbol);
  QUZO_API_CHECK(
      ntSymbol.getNode().getType().isInstanceOf(rule.getNode().getType()))
      << "expected ntSymbol and rule to have the same sort";
  d_grammar->addRule(ntSymbol.getNode(), rule.getNode());
  QUZO_API_TRY_CATCH_END;
}

void Grammar::addRules(const Term& ntSymbol, const std::vector<Term>& rules)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "grammar");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNull(),
      "void quzo::Grammar::addRules(const quzo::Term&, const "
      "std::vector<quzo::Term>&)");
  QUZO_API_CHECK(!d_grammar->isResolved()) << s_frozen;
  QUZO_API_ARG_CHECK_NOT_NULL(ntSymbol);
  QUZO_API_ARG_CHECK_ASSOC_OBJECT(ntSymbol.d_tm, "term", d_tm);
  for (size_t i = 0, n = rules.size(); i < n; ++i)
  {
    const Term& r = rules[i];
    QUZO_API_ELEM_CHECK_NOT_NULL(r, "term", "rules", i);
    QUZO_API_ELEM_CHECK_EXPECTED(internal::sameNodeManager(r.d_tm, d_tm),
                                 "term", "rules", i)
        << "a term associated with the term manager this object is "
           "associated with";
    QUZO_API_CHECK(r.getNode().getType() == ntSymbol.getNode().getType())
        << "Expected term with sort " << ntSymbol.getSort() << " at index " << i
        << " in rules";
  }
  QUZO_GRAMMAR_CHECK_NT_SYMBOL(ntSymbol);
  d_grammar->addRules(ntSymbol.getNode(), Term::termVectorToNodes(rules));
  QUZO_API_TRY_CATCH_END;
}

void Grammar::addAnyConstant(const Term& ntSymbol)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "grammar");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNull(), "void quzo::Grammar::addAnyConstant(const quzo::Term&)");
  QUZO_API_CHECK(!d_grammar->isResolved()) << s_frozen;
  QUZO_API_ARG_CHECK_NOT_NULL(ntSymbol);
  QUZO_API_ARG_CHECK_ASSOC_OBJECT(ntSymbol.d_tm, "term", d_tm);
  QUZO_GRAMMAR_CHECK_NT_SYMBOL(ntSymbol);
  d_grammar->addAnyConstant(ntSymbol.getNode(), ntSymbol.getNode().getType());
  QUZO_API_TRY_CATCH_END;
}

void Grammar::addAnyVariable(const Term& ntSymbol)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "grammar");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNull(), "void quzo::Grammar::addAnyVariable(const quzo::Term&)");
  QUZO_API_CHECK(!d_grammar->isResolved()) << s_frozen;
  QUZO_API_ARG_CHECK_NOT_NULL(ntSymbol);
  QUZO_API_ARG_CHECK_ASSOC_OBJECT(ntSymbol.d_tm, "term", d_tm);
  QUZO_GRAMMAR_CHECK_NT_SYMBOL(ntSymbol);
  d_grammar->addAnyVariable(ntSymbol.getNode());
  QUZO_API_TRY_CATCH_END;
}

std::string Grammar::toString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "grammar");
  if (isNull() || !d_grammar->hasRules()) return "";
  return d_grammar->toString();
  QUZO_API_TRY_CATCH_END;
}

Sort Grammar::resolve()
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "grammar");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNull(),
                                 "quzo::Sort quzo::Grammar::resolve()");
  return Sort(d_tm, d_grammar->resolve(false));
  QUZO_API_TRY_CATCH_END;
}

bool Grammar::operator==(const Grammar& grammar) const
{
  return d_grammar == grammar.d_grammar;
}

bool Grammar::operator!=(const Grammar& grammar) const
{
  return !(*this == grammar);
}

std::ostream& operator<<(std::ostream& out, const Grammar& g)
{
  return out << g.toString();
}

}  // namespace quzo

size_t std::hash<quzo::Grammar>::operator()(const quzo::Grammar& g) const
{
  return g.isNull() ? 0
                    : std::hash<quzo::internal::SygusGrammar>()(*g.d_grammar);
}
