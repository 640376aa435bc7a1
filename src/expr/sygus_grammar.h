/*
 * SygusGrammar: a syntax-guided synthesis grammar on the solver side: the
 * bound variables of the function to synthesise, the non-terminal symbols
 * (bound variables whose types are the types of the terms they generate;
 * the first is the start symbol), and per non-terminal an ordered list of
 * rules (terms over the variables, the non-terminals, constants and
 * operators, or the any-constant marker of a type).
 *
 * Resolving turns each non-terminal into a sygus datatype whose
 * constructors are its rules, with the non-terminal occurrences in a rule
 * replaced by constructor arguments, and resolves them together. The first
 * successful resolution fixes the resolved type for good. No operation
 * checks that a symbol is a non-terminal: callers do.
 */
#ifndef QUZO__EXPR__SYGUS_GRAMMAR_H
#define QUZO__EXPR__SYGUS_GRAMMAR_H

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class DType;

class SygusGrammar
{
 public:
  /** One empty rule list per non-terminal. */
  SygusGrammar(const std::vector<Node>& sygusVars,
               const std::vector<Node>& ntSyms);
  /**
   * The grammar of a resolved sygus datatype type and the datatypes it
   * reaches: one non-terminal per datatype, named after it, whose rules are
   * its constructors read as terms. The result is not resolved.
   */
  SygusGrammar(const std::vector<Node>& sygusVars, const TypeNode& sdt);

  /** Appends rule unless ntSym's list holds it already. */
  void addRule(const Node& ntSym, const Node& rule);
  void addRules(const Node& ntSym, const std::vector<Node>& rules);
  /** Adds the any-constant marker of tn as a rule. */
  void addAnyConstant(const Node& ntSym, const TypeNode& tn);
  /** Adds each sygus variable whose type is an instance of ntSym's. */
  void addAnyVariable(const Node& ntSym);
  /** Removes a rule that ntSym's list holds, keeping the others' order. */
  void removeRule(const Node& ntSym, const Node& rule);
  const std::vector<Node>& getSygusVars() const { return d_sygusVars; }
  const std::vector<Node>& getNonTerminals() const { return d_ntSyms; }
  /** The rules of a non-terminal of this grammar. */
  const std::vector<Node>& getRules(const Node& ntSym) const;
  /** Whether some non-terminal has a rule. */
  bool hasRules() const;
  bool isResolved() const { return !d_datatype.isNull(); }

  /**
   * The sygus datatype type of the start symbol. The first successful call
   * makes and resolves the datatypes (allowAny lets every non-terminal
   * produce any term); later calls return that type and ignore the flag
   * and any later rules. A failure of resolution leaves the grammar
   * unresolved.
   * @throws Exception from joint datatype resolution, or for a grammar
   *         without non-terminals
   */
  TypeNode resolve(bool allowAny = false);
  /**
   * The term with every occurrence of a non-terminal replaced by a fresh
   * variable (left to right, depth first), as a LAMBDA over those
   * variables; the term itself when it has none. ntsToVars receives fresh
   * variable to non-terminal.
   */
  Node purifySygusGTerm(const Node& term,
                        std::map<Node, Node>& ntsToVars) const;
  /**
   * The SMT-LIB text of the grammar, made from a resolved copy; this
   * grammar stays as it is.
   */
  std::string toString() const;

  /** FNV-1a over the members (the rule map in its own order). */
  size_t hash() const;

 private:
  /** Adds the constructor for rule to dt. */
  void addSygusConstructorTerm(
      DType& dt, const Node& rule,
      const std::unordered_map<Node, TypeNode>& ntsToUnres) const;
  /** rule with fresh variables for its non-terminal occurrences. */
  Node purifySygusGNode(const Node& rule, std::vector<Node>& args,
                        std::map<Node, Node>& ntsToVars) const;

  std::vector<Node> d_sygusVars;
  std::vector<Node> d_ntSyms;
  std::unordered_map<Node, std::vector<Node>> d_rules;
  /** Null until resolved. */
  TypeNode d_datatype;
};

}  // namespace quzo::internal

namespace std
{
template <>
struct hash<quzo::internal::SygusGrammar>
{
  size_t operator()(const quzo::internal::SygusGrammar& g) const
  {
    return g.hash();
  }
};
}  // namespace std

#endif
