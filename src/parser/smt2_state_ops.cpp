/*
 * The SMT-LIB parser state: application of parsed operators, testers and
 * updaters, sort ascription of heads, indexed operators, indexed literals,
 * numerals, indexed and parametric sorts.
 */
#include <sstream>

#include "interface/kind_tables.h"
#include "interface/quzo_datatype.h"
#include "interface/quzo_term_manager.h"
#include "parser/smt2_state.h"
#include "parser/symbol_table.h"

namespace quzo::parser
{

using internal::theory::TheoryId;

Term Smt2State::applyParseOp(const ParseOp& p, std::vector<Term>& args)
{
  // 1. Lifted operator (_ nullable.lift f).
  if (p.d_kind == Kind::NULLABLE_LIFT)
  {
    auto it = d_operatorKinds.find(p.d_name);
    if (it != d_operatorKinds.end())
    {
      return d_tm->mkNullableLift(it->second, args);
    }
    checkDeclaration(p.d_name, DeclarationCheck::MUST_BE_DECLARED);
    args.insert(args.begin(), getVariable(p.d_name));
    return d_tm->mkTerm(Kind::NULLABLE_LIFT, args);
  }
  // 2. Indexed head with numerals.
  if (!p.d_indices.empty())
  {
    Kind k = indexedOperatorKind(p.d_name);
    if (k != Kind::UNDEFINED_KIND)
    {
      return d_tm->mkTerm(d_tm->mkOp(k, p.d_indices), args);
    }
    if (p.d_name == "to_fp")
    {
      if (args.size() == 1)
      {
        k = Kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV;
      }
      else if (args.size() == 2)
      {
        const Sort s0 = args[0].getSort();
        if (!s0.isRoundingMode())
        {
          std::stringstream ss;
          ss << "Expected a rounding mode as the first argument, got " << s0;
          parseError(ss.str());
        }
        const Sort s1 = args[1].getSort();
        if (s1.isFloatingPoint())
        {
          k = Kind::FLOATINGPOINT_TO_FP_FROM_FP;
        }
        else if (s1.isInteger() || s1.isReal())
        {
          k = Kind::FLOATINGPOINT_TO_FP_FROM_REAL;
        }
        else
        {
          k = Kind::FLOATINGPOINT_TO_FP_FROM_SBV;
        }
      }
      else
      {
        parseError(
            "Wrong number of arguments for indexed operator to_fp, expected 1 "
            "or 2, got " +
            std::to_string(args.size()));
      }
      return d_tm->mkTerm(d_tm->mkOp(k, p.d_indices), args);
    }
    // tuple.select and tuple.update
    const bool isSelect = p.d_name == "tuple.select";
    if (p.d_indices.size() != 1)
    {
      parseError("wrong number of indices for tuple select or update");
    }
    if (args.size() != (isSelect ? 1u : 2u))
    {
      parseError("wrong number of arguments for tuple select or update");
    }
    const Sort t = args[0].getSort();
    if (!t.isTuple())
    {
      parseError("tuple select or update applied to non-tuple");
    }
    const size_t length = t.getTupleLength();
    const uint32_t index = p.d_indices[0];
    if (index >= length)
    {
      std::stringstream ss;
      ss << "tuple is of length " << length << "; cannot access index "
         << index;
      parseError(ss.str());
    }
    const DatatypeSelector sel = t.getDatatype()[0][index];
    if (isSelect)
    {
      return d_tm->mkTerm(Kind::APPLY_SELECTOR, {sel.getTerm(), args[0]});
    }
    return d_tm->mkTerm(Kind::APPLY_UPDATER,
                        {sel.getUpdaterTerm(), args[0], args[1]});
  }
  // 3. A head without indices: find its kind.
  Kind kind = Kind::NULL_TERM;
  bool isBuiltinOperator = false;
  if (p.d_kind == Kind::NULL_TERM)
  {
    if (!p.d_expr.isNull())
    {
      kind = getKindForFunction(p.d_expr);
      if (kind == Kind::UNDEFINED_KIND)
      {
        kind = Kind::NULL_TERM;
      }
      args.insert(args.begin(), p.d_expr);
    }
    else if (hasOperatorSymbol(p.d_name))
    {
      kind = operatorKindOf(p.d_name);
      isBuiltinOperator = true;
      // The projections take a list of indices of any length; written
      // without indices, the list is empty.
      if (internal::numIndicesOfKind(kind) == -1)
      {
        return d_tm->mkTerm(d_tm->mkOp(kind, std::vector<uint32_t>{}), args);
      }
      if (kind == Kind::APPLY_CONSTRUCTOR)
      {
        if (p.d_name == "tuple")
        {
          return d_tm->mkTuple(args);
        }
        if (p.d_name == "nullable.some")
        {
          if (args.size() != 1)
          {
            parseError("nullable.some requires exactly one argument.");
          }
          return d_tm->mkNullableSome(args[0]);
        }
        parseError("Unknown APPLY_CONSTRUCTOR symbol '" + p.d_name + "'");
      }
      if (kind == Kind::APPLY_SELECTOR)
      {
        if (p.d_name == "nullable.val")
        {
          if (args.size() != 1)
          {
            parseError("nullable.val requires exactly one argument.");
          }
          return d_tm->mkNullableVal(args[0]);
        }
        parseError("Unknown APPLY_SELECTOR symbol '" + p.d_name + "'");
      }
      if (kind == Kind::APPLY_TESTER)
      {
        const bool isNull = p.d_name == "nullable.is_null";
        if (isNull || p.d_name == "nullable.is_some")
        {
          if (args.size() != 1)
          {
            parseError(p.d_name + " requires exactly one argument.");
          }
          return isNull ? d_tm->mkNullableIsNull(args[0])
                        : d_tm->mkNullableIsSome(args[0]);
        }
        parseError("Unknown APPLY_TESTER symbol '" + p.d_name + "'");
      }
    }
    else
    {
      checkDeclarationWithHint(p.d_name, DeclarationCheck::MUST_BE_DECLARED);
      Term v = getVariable(p.d_name);
      if (v.isNull())
      {
        // An overloaded name: choose the declaration by the argument sorts.
        std::vector<Sort> argSorts;
        for (const Term& a : args)
        {
          argSorts.push_back(a.getSort());
        }
        v = d_symtab->getOverloadedFunctionForTypes(p.d_name, argSorts);
        if (v.isNull())
        {
          parseError(
              "Cannot find unambiguous overloaded function for argument "
              "types.");
        }
      }
      checkFunctionLike(v);
      kind = getKindForFunction(v);
      args.insert(args.begin(), v);
    }
  }
  // 4. By the kind of the parse operator.
  if (p.d_kind == Kind::INTERNAL_KIND)
  {
    if (!strictModeEnabled() && p.d_name == "const" &&
        isTheoryEnabled(internal::theory::THEORY_ARRAYS))
    {
      if (args.size() != 1)
      {
        parseError("Too many arguments to array constant.");
      }
      const Sort t = p.d_expr.getSort();
      if (!t.isArray())
      {
        std::stringstream ss;
        ss << "expected array constant term, but cast is not of array type"
           << std::endl
           << "cast type: " << t;
        parseError(ss.str());
      }
      if (t.getArrayElementSort() != args[0].getSort())
      {
        std::stringstream ss;
        ss << "type mismatch inside array constant term:" << std::endl
           << "array type:          " << t << std::endl
           << "expected const type: " << t.getArrayElementSort() << std::endl
           << "computed const type: " << args[0].getSort();
        parseError(ss.str());
      }
      return d_tm->mkConstArray(t, args[0]);
    }
    parseError("Could not process internal parsed operator");
  }
  if (p.d_kind == Kind::APPLY_TESTER || p.d_kind == Kind::APPLY_UPDATER)
  {
    const Term h = mkTesterOrUpdater(p.d_kind, {p.d_name}, args);
    args.insert(args.begin(), h);
    kind = p.d_kind;
  }
  else if (p.d_kind != Kind::NULL_TERM)
  {
    if (!p.d_expr.isNull())
    {
      std::stringstream ss;
      ss << "Could not process parsed qualified identifier kind " << p.d_kind;
      parseError(ss.str());
    }
    kind = p.d_kind;
  }
  else if (isBuiltinOperator)
  {
    // 5. Theory symbols with rules of their own.
    if (kind == Kind::EQUAL || kind == Kind::DISTINCT)
    {
      bool anyReal = false;
      for (const Term& a : args)
      {
        const Sort s = a.getSort();
        if (s.isFunction() && !isHigherOrder())
        {
          parseError(
              "Cannot apply equality to functions unless logic is prefixed by "
              "HO_.");
        }
        anyReal = anyReal || s.isReal();
      }
      if (anyReal && !strictModeEnabled())
      {
        for (Term& a : args)
        {
          if (a.getSort().isInteger())
          {
            a = d_tm->mkTerm(Kind::TO_REAL, {a});
          }
        }
      }
      return d_tm->mkTerm(kind, args);
    }
    if ((kind == Kind::AND || kind == Kind::OR) && args.size() == 1 &&
        !strictModeEnabled())
    {
      return args[0];
    }
    if (kind == Kind::SUB && args.size() == 1)
    {
      return d_tm->mkTerm(Kind::NEG, args);
    }
    if (kind == Kind::FLOATINGPOINT_FP)
    {
      if (args.size() != 3)
      {
        parseError("expected 3 arguments to 'fp', got " +
                   std::to_string(args.size()));
      }
      if (isBitVectorConstant(args[0]) && isBitVectorConstant(args[1]) &&
          isBitVectorConstant(args[2]))
      {
        return d_tm->mkFloatingPoint(args[0], args[1], args[2]);
      }
      return d_tm->mkTerm(kind, args);
    }
    if (kind == Kind::SKOLEM)
    {
      const SkolemId id = d_skolemIds.at(p.d_name);
      const size_t m = d_tm->getNumIndicesForSkolemId(id);
      if (args.size() < m)
      {
        std::stringstream ss;
        ss << "Expected at least " << m << " arguments for skolem symbol "
           << p.d_name << ", got " << args.size();
        parseError(ss.str());
      }
      if (args.size() == m)
      {
        return d_tm->mkSkolem(id, args);
      }
      std::vector<Term> indices(args.begin(), args.begin() + m);
      std::vector<Term> applied{d_tm->mkSkolem(id, indices)};
      applied.insert(applied.end(), args.begin() + m, args.end());
      return d_tm->mkTerm(Kind::APPLY_UF, applied);
    }
    return d_tm->mkTerm(kind, args);
  }
  // 6. General application.
  if (args.size() > 1)
  {
    const Sort s = args[0].getSort();
    if (s.isFunction() && args.size() - 1 < s.getFunctionArity())
    {
      if (!isHigherOrder())
      {
        parseError(
            "Cannot partially apply functions unless logic is prefixed by "
            "HO_.");
      }
      return d_tm->mkTerm(Kind::HO_APPLY, args);
    }
  }
  if (kind == Kind::NULL_TERM)
  {
    parseError("do not know how to process parse op");
  }
  return d_tm->mkTerm(kind, args);
}

Term Smt2State::mkTesterOrUpdater(Kind k,
                                  const std::vector<std::string>& symbols,
                                  const std::vector<Term>& args)
{
  if (k != Kind::APPLY_TESTER && k != Kind::APPLY_UPDATER)
  {
    std::stringstream ss;
    ss << "Unknown indexed op kind " << k;
    parseError(ss.str());
  }
  if (args.empty())
  {
    parseError("Expected argument to tester/updater");
  }
  const std::string& name = symbols[0];
  checkDeclarationWithHint(name, DeclarationCheck::MUST_BE_DECLARED);
  Term t = getExpressionForNameAndType(name, args[0].getSort());
  if (t.getKind() == Kind::APPLY_CONSTRUCTOR && t.getNumChildren() == 1)
  {
    // A constructor without arguments written as a constant.
    t = t[0];
  }
  const Sort s = t.getSort();
  if (k == Kind::APPLY_TESTER)
  {
    if (!s.isDatatypeConstructor())
    {
      parseError("Bad syntax for (_ is X), X must be a constructor.");
    }
    const Datatype dt = s.getDatatypeConstructorCodomainSort().getDatatype();
    return dt.getConstructor(t.toString()).getTesterTerm();
  }
  if (!s.isDatatypeSelector())
  {
    parseError("Bad syntax for (_ update X), X must be a selector.");
  }
  const Datatype dt = s.getDatatypeSelectorDomainSort().getDatatype();
  return dt.getSelector(t.toString()).getUpdaterTerm();
}

void Smt2State::ascribeParseOp(ParseOp& p, Sort s)
{
  if (p.d_expr.isNull())
  {
    if (isDeclared(p.d_name, SymbolType::VARIABLE))
    {
      p.d_expr = getExpressionForNameAndType(p.d_name, s);
      p.d_name = "";
    }
    if (p.d_name == "const")
    {
      // The placeholder carries the array sort to applyParseOp.
      p.d_kind = Kind::INTERNAL_KIND;
      p.d_expr = d_tm->mkConst(s, "_placeholder_");
      return;
    }
    if (p.d_name.compare(0, 2, "ff") == 0)
    {
      if (!s.isFiniteField())
      {
        std::stringstream ss;
        ss << "expected finite field sort to ascribe " << p.d_name
           << " but found sort: " << s;
        parseError(ss.str());
      }
      p.d_expr = d_tm->mkFiniteFieldElem(p.d_name.substr(2), s, 10);
      return;
    }
    if (p.d_expr.isNull())
    {
      std::stringstream ss;
      ss << "Could not resolve expression with name " << p.d_name
         << " and type " << s << std::endl;
      parseError(ss.str());
    }
  }
  p.d_expr = applyTypeAscription(p.d_expr, s);
}

Kind Smt2State::indexedOperatorKind(const std::string& name)
{
  auto it = d_indexedOperatorKinds.find(name);
  if (it == d_indexedOperatorKinds.end())
  {
    parseError("Unknown indexed function `" + name + "'");
  }
  return it->second;
}

bool Smt2State::isBinder(const std::string& name) const
{
  return d_binderKinds.find(name) != d_binderKinds.end();
}

Kind Smt2State::binderKind(const std::string& name)
{
  auto it = d_binderKinds.find(name);
  if (it == d_binderKinds.end())
  {
    parseError("Unknown closure `" + name + "'");
  }
  return it->second;
}

Term Smt2State::mkIndexedLiteral(const std::string& name,
                                 const std::vector<uint32_t>& numerals)
{
  if (isTheoryEnabled(internal::theory::THEORY_FP))
  {
    using MakeSpecial = Term (TermManager::*)(uint32_t, uint32_t) const;
    const std::pair<const char*, MakeSpecial> specials[] = {
        {"+oo", &TermManager::mkFloatingPointPosInf},
        {"-oo", &TermManager::mkFloatingPointNegInf},
        {"NaN", &TermManager::mkFloatingPointNaN},
        {"+zero", &TermManager::mkFloatingPointPosZero},
        {"-zero", &TermManager::mkFloatingPointNegZero},
    };
    for (const auto& [special, make] : specials)
    {
      if (name != special) continue;
      if (numerals.size() != 2)
      {
        parseError("Unexpected number of numerals for " + name + ".");
      }
      return (d_tm->*make)(numerals[0], numerals[1]);
    }
  }
  if (isTheoryEnabled(internal::theory::THEORY_BV) &&
      name.compare(0, 2, "bv") == 0)
  {
    if (numerals.size() != 1)
    {
      parseError("Unexpected number of numerals for bit-vector constant.");
    }
    return d_tm->mkBitVector(numerals[0], name.substr(2), 10);
  }
  parseError("Unknown indexed literal `" + name + "'");
}

Term Smt2State::mkIndexedSymbolLiteral(const std::string& name,
                                       const std::vector<std::string>& indices)
{
  if (isTheoryEnabled(internal::theory::THEORY_STRINGS))
  {
    if (name == "char")
    {
      if (indices.size() != 1)
      {
        parseError("Unexpected number of indices for char");
      }
      const std::string& x = indices[0];
      if (x.size() <= 2 || x.compare(0, 2, "#x") != 0)
      {
        parseError("Unexpected index for char: `" + x + "'");
      }
      return mkCharConstant(x.substr(2));
    }
  }
  else if (hasCardinalityConstraints() && name == "fmf.card")
  {
    if (indices.size() != 2)
    {
      parseError("Unexpected number of indices for fmf.card");
    }
    const Sort s = getSort(indices[0]);
    return d_tm->mkCardinalityConstraint(s, stringToUnsigned(indices[1]));
  }
  parseError("Unknown indexed literal `" + name + "'");
}

Term Smt2State::mkNumeral(const std::string& digits)
{
  if (!isTheoryEnabled(internal::theory::THEORY_ARITH) ||
      d_logic.areIntegersUsed())
  {
    return d_tm->mkInteger(digits);
  }
  return d_tm->mkReal(digits);
}

Sort Smt2State::mkIndexedSort(const std::string& name,
                              const std::vector<std::string>& indices)
{
  if (name == "BitVec")
  {
    if (indices.size() != 1)
    {
      parseError("Illegal bitvector type.");
    }
    const uint32_t width = stringToUnsigned(indices[0]);
    if (width == 0)
    {
      parseError("Illegal bitvector size: 0");
    }
    return d_tm->mkBitVectorSort(width);
  }
  if (name == "FiniteField")
  {
    if (indices.size() != 1)
    {
      parseError("Illegal finite field type.");
    }
    return d_tm->mkFiniteFieldSort(indices[0], 10);
  }
  if (name == "FloatingPoint")
  {
    if (indices.size() != 2)
    {
      parseError("Illegal floating-point type.");
    }
    const uint32_t exp = stringToUnsigned(indices[0]);
    const uint32_t sig = stringToUnsigned(indices[1]);
    if (exp < 2)
    {
      parseError("Illegal floating-point exponent size");
    }
    if (sig < 2)
    {
      parseError("Illegal floating-point significand size");
    }
    return d_tm->mkFloatingPointSort(exp, sig);
  }
  parseError("unknown indexed sort symbol `" + name + "'");
}

bool Smt2State::isBuiltinSortConstructor(const std::string& name) const
{
  const bool strict = strictModeEnabled();
  if (name == "Array") return isTheoryEnabled(TheoryId::THEORY_ARRAYS);
  if (name == "Set") return isTheoryEnabled(TheoryId::THEORY_SETS);
  if (name == "Bag") return isTheoryEnabled(TheoryId::THEORY_BAGS);
  if (name == "Seq")
  {
    return !strict && isTheoryEnabled(TheoryId::THEORY_STRINGS);
  }
  if (name == "Tuple" || name == "Nullable" || name == "Relation" ||
      name == "Table")
  {
    return !strict;
  }
  if (name == "->") return isHigherOrder();
  return false;
}

Sort Smt2State::getParametricSort(const std::string& name,
                                  const std::vector<Sort>& args)
{
  if (args.empty())
  {
    parseError("Extra parentheses around sort name not permitted in SMT-LIB");
  }
  if (!isBuiltinSortConstructor(name))
  {
    return ParserState::getParametricSort(name, args);
  }
  auto expectArgs = [&](size_t n, const char* msg)
  {
    if (args.size() != n)
    {
      parseError(msg);
    }
  };
  if (name == "Array")
  {
    expectArgs(2, "Illegal array type.");
    return d_tm->mkArraySort(args[0], args[1]);
  }
  if (name == "Set")
  {
    expectArgs(1, "Illegal set type.");
    return d_tm->mkSetSort(args[0]);
  }
  if (name == "Bag")
  {
    expectArgs(1, "Illegal bag type.");
    return d_tm->mkBagSort(args[0]);
  }
  if (name == "Seq")
  {
    expectArgs(1, "Illegal sequence type.");
    return d_tm->mkSequenceSort(args[0]);
  }
  if (name == "Tuple")
  {
    return d_tm->mkTupleSort(args);
  }
  if (name == "Nullable")
  {
    expectArgs(1, "Illegal nullable type.");
    return d_tm->mkNullableSort(args[0]);
  }
  if (name == "Relation")
  {
    return d_tm->mkSetSort(d_tm->mkTupleSort(args));
  }
  if (name == "Table")
  {
    return d_tm->mkBagSort(d_tm->mkTupleSort(args));
  }
  // "->"
  if (args.size() < 2)
  {
    parseError("Arrow types must have at least 2 arguments");
  }
  std::vector<Sort> domain(args.begin(), args.end() - 1);
  return mkFlatFunctionType(domain, args.back());
}

}  // namespace quzo::parser
