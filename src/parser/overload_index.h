/*
 * The overload index of the symbol table: lets one term name stand for
 * several declarations that differ in sort. Per name it keeps a tree whose
 * edges are argument sorts; a declaration with argument sorts A1..An and
 * range R sits in the node reached along A1..An under the key R. Which
 * declarations are in scope is a context-dependent set on the symbol table's
 * scope context; the trees only grow, and an entry whose declaration left
 * that set is stale until another declaration overwrites it.
 */
#ifndef QUZO__PARSER__OVERLOAD_INDEX_H
#define QUZO__PARSER__OVERLOAD_INDEX_H

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "context/cdhashset.h"
#include "interface/quzo_term.h"

namespace quzo::internal::parser
{

class OverloadIndex
{
 public:
  /** An empty index whose active set lives in `c`. */
  explicit OverloadIndex(context::Context* c);
  ~OverloadIndex();
  OverloadIndex(const OverloadIndex&) = delete;
  OverloadIndex& operator=(const OverloadIndex&) = delete;

  /**
   * Registers a declaration under `name`. Refused (false) when an active
   * declaration with the same argument sorts and, for a function, any range,
   * or for a constant the same sort, is already there.
   */
  bool addDeclaration(const std::string& name, const Term& decl);
  /**
   * Registers the declaration `prev` already bound to `name` (unless it is
   * active) and the joining declaration `decl`; true when both were
   * accepted. Nothing is undone on false.
   */
  bool addPair(const std::string& name, const Term& prev, const Term& decl);
  /** The active declaration of `name` without arguments of sort `s`. */
  Term getOverloadedConstantForType(const std::string& name,
                                    const Sort& s) const;
  /**
   * The unique active declaration of `name` with exactly these argument
   * sorts, or the null term when there is none or more than one.
   */
  Term getOverloadedFunctionForTypes(const std::string& name,
                                     const std::vector<Sort>& argTypes) const;
  /** Whether `t` is an active overloaded declaration. */
  bool isOverloadedFunction(const Term& t) const;

 private:
  struct SortPathNode
  {
    /** One child per next argument sort. */
    std::map<Sort, std::unique_ptr<SortPathNode>> d_children;
    /** Declarations whose argument sorts end here, by range sort. */
    std::map<Sort, Term> d_symbols;
  };

  /**
   * The first active declaration of the node (unique false), or its only
   * active one (unique true); else the null term.
   */
  Term findActive(const SortPathNode& node, bool unique) const;

  Term d_nullTerm;
  std::unordered_map<std::string, SortPathNode> d_roots;
  context::CDHashSet<Term> d_active;
};

}  // namespace quzo::internal::parser

#endif
