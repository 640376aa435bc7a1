/*
 * The node kernel's own type rules: the rules of kinds that no theory types
 * (variables, the BUILTIN operator constants, type nodes), the generic rules
 * of kinds with one fixed built-in result type and fixed argument types, and
 * the placeholder of rules whose theory is not built yet.
 */
#ifndef QUZO__EXPR__TYPE_RULES_H
#define QUZO__EXPR__TYPE_RULES_H

#include <cstddef>
#include <iosfwd>
#include <ostream>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class NodeManager;

/**
 * Kinds without a type rule: type nodes (types have no type) and the
 * kinds outside the dispatch. Asking to compute their type is a broken
 * invariant of the caller.
 */
class NoTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager*, TNode) { return TypeNode(); }
  [[noreturn]] static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                                           std::ostream* errOut);
};

/** Symbols: their type is stored when they are made (a symbol without a
 * stored type raises TypeCheckingExceptionPrivate). */
class StoredTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  [[noreturn]] static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                                           std::ostream* errOut);
};

/** The BUILTIN operator constants: the type of built-in operators. */
class BuiltinOperatorTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                              std::ostream* errOut);
};

/**
 * The rule of a kind whose theory's type rules are not built yet: computing
 * the type raises TypeCheckingExceptionPrivate naming the kind, so that the
 * caller gets a clear error rather than a wrong type or a crash.
 */
class PlaceholderTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager*, TNode) { return TypeNode(); }
  [[noreturn]] static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                                           std::ostream* errOut);
};

/* Result classes of the generic rules. */
struct RBool
{
  static TypeNode type(NodeManager* nm);
};
struct RInteger
{
  static TypeNode type(NodeManager* nm);
};
struct RReal
{
  static TypeNode type(NodeManager* nm);
};
struct RString
{
  static TypeNode type(NodeManager* nm);
};
struct RRegExp
{
  static TypeNode type(NodeManager* nm);
};
struct RBuiltinOperator
{
  static TypeNode type(NodeManager* nm);
};

/* Argument classes: a test on a type and the word used in messages. Every
 * class also accepts a fully abstract type (tested by the rules). */
struct AInteger
{
  static constexpr const char* word = "integer";
  static bool accepts(const TypeNode& t) { return t.isInteger(); }
};
struct AReal
{
  static constexpr const char* word = "real";
  static bool accepts(const TypeNode& t) { return t.isReal(); }
};
struct ARealOrInt
{
  static constexpr const char* word = "real or integer";
  static bool accepts(const TypeNode& t) { return t.isRealOrInt(); }
};
struct AString
{
  static constexpr const char* word = "string";
  static bool accepts(const TypeNode& t) { return t.isString(); }
};
struct ARegExp
{
  static constexpr const char* word = "regexp";
  static bool accepts(const TypeNode& t) { return t.isRegExp(); }
};

namespace expr
{
/** The type of argument i (from 0; the operator not counted). */
TypeNode argumentType(TNode n, size_t i);
/** " term as the first/second/third argument in '". */
const char* ordinalPhrase(size_t position);
}  // namespace expr

/**
 * A kind with result R and arguments of classes A1..Ak, checked in order;
 * arguments beyond k are not looked at.
 */
template <class R, class... A>
class SimpleTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode) { return R::type(nm); }
  static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                              std::ostream* errOut)
  {
    if (check)
    {
      [[maybe_unused]] size_t i = 0;
      [[maybe_unused]] std::ostream* err = errOut;
      bool ok = (checkArg<A>(n, i++, err) && ...);
      if (!ok) return TypeNode();
    }
    return R::type(nm);
  }

 private:
  template <class Arg>
  static bool checkArg(TNode n, size_t i, std::ostream* errOut)
  {
    /* A missing argument (a malformed node) is rejected, never read. */
    if (i < n.getNumChildren())
    {
      TypeNode t = expr::argumentType(n, i);
      if (Arg::accepts(t) || t.isFullyAbstract()) return true;
    }
    if (errOut != nullptr)
    {
      *errOut << "Expecting a " << Arg::word << expr::ordinalPhrase(i + 1)
              << n.getKind() << "'";
    }
    return false;
  }
};

/** A kind with result R whose every argument is of class A. */
template <class R, class A>
class SimpleTypeRuleVar
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode) { return R::type(nm); }
  static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                              std::ostream* errOut)
  {
    if (check)
    {
      for (size_t i = 0, num = n.getNumChildren(); i < num; ++i)
      {
        TypeNode t = expr::argumentType(n, i);
        if (!A::accepts(t) && !t.isFullyAbstract())
        {
          if (errOut != nullptr)
          {
            *errOut << "Expecting a " << A::word << " term as argument " << i
                    << " in '" << n.getKind() << "'";
          }
          return TypeNode();
        }
      }
    }
    return R::type(nm);
  }
};

}  // namespace quzo::internal

#endif
