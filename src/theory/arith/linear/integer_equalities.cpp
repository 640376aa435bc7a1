/*
 * Integer solutions of linear equalities.
 */
#include "theory/arith/linear/integer_equalities.h"

namespace quzo::internal::theory::arith::linear
{

namespace
{

/** Eliminations and reductions a solve may make. */
constexpr size_t kMaxSteps = 20000;
/** The longest coefficient a solve may make, in bits. */
constexpr size_t kMaxBits = 512;

Rational nearestInteger(const Rational& r)
{
  return Rational((r + Rational(1, 2)).floor());
}

}  // namespace

void IntegerEqualities::addEquation(Terms terms, const Integer& c)
{
  for (auto it = terms.begin(); it != terms.end();)
  {
    it = it->second.isZero() ? terms.erase(it) : std::next(it);
  }
  d_equations.push_back({std::move(terms), c});
}

bool IntegerEqualities::normalise(Equation& e)
{
  Integer g;
  for (const auto& [v, a] : e.d_terms) g = g.gcd(a);
  if (g.isZero()) return e.d_constant.isZero();
  if (!g.isDivisorOf(e.d_constant)) return false;
  if (g.isOne()) return true;
  for (auto& [v, a] : e.d_terms) a = a.floorDivideQuotient(g);
  e.d_constant = e.d_constant.floorDivideQuotient(g);
  return true;
}

void IntegerEqualities::substitute(uint32_t x, const Terms& def,
                                   const Integer& c)
{
  for (Equation& e : d_equations)
  {
    auto it = e.d_terms.find(x);
    if (it == e.d_terms.end()) continue;
    Integer a = it->second;
    e.d_terms.erase(it);
    for (const auto& [v, b] : def)
    {
      Integer& slot = e.d_terms[v];
      slot += a * b;
      if (slot.isZero()) e.d_terms.erase(v);
    }
    e.d_constant -= a * c;
  }
}

bool IntegerEqualities::solve()
{
  for (size_t step = 0; step < kMaxSteps; ++step)
  {
    // Drop solved equations; find the smallest coefficient of all.
    size_t best = 0;
    uint32_t bestVar = 0;
    Integer bestAbs;
    size_t kept = 0;
    for (size_t i = 0; i < d_equations.size(); ++i)
    {
      Equation& e = d_equations[i];
      if (!normalise(e)) return false;
      if (e.d_terms.empty()) continue;
      for (const auto& [v, a] : e.d_terms)
      {
        if (a.length() > kMaxBits) return false;
        Integer m = a.abs();
        if (bestAbs.isZero() || m < bestAbs)
        {
          bestAbs = m;
          best = kept;
          bestVar = v;
        }
      }
      if (kept != i) d_equations[kept] = std::move(e);
      ++kept;
    }
    d_equations.resize(kept);
    if (d_equations.empty()) return true;

    Equation& e = d_equations[best];
    Integer a = e.d_terms[bestVar];
    Terms def;
    Integer constant;
    if (bestAbs.isOne())
    {
      // x = (c - Σ_{i≠k} a_i·x_i) / a with a = ±1.
      for (const auto& [v, b] : e.d_terms)
      {
        if (v != bestVar) def[v] = -(b * a);
      }
      constant = e.d_constant * a;
      d_equations.erase(d_equations.begin() + static_cast<ptrdiff_t>(best));
    }
    else
    {
      // x_k = t - Σ_{i≠k} q_i·x_i with q_i = ⌊a_i / a⌋.
      uint32_t t = d_numVars + d_fresh++;
      Terms tdef;
      tdef[bestVar] = Integer(1);
      def[t] = Integer(1);
      for (const auto& [v, b] : e.d_terms)
      {
        if (v == bestVar) continue;
        Integer q = b.floorDivideQuotient(a);
        if (q.isZero()) continue;
        def[v] = -q;
        tdef[v] = q;
      }
      d_freshDefinitions.push_back({t, std::move(tdef), Integer(0)});
    }
    substitute(bestVar, def, constant);
    d_eliminated.push_back({bestVar, std::move(def), constant});
  }
  return false;
}

std::vector<Integer> IntegerEqualities::solution(
    const std::vector<Rational>& near) const
{
  // Rational values for the fresh variables come from their definitions.
  std::vector<Rational> values(d_numVars + d_fresh);
  for (uint32_t v = 0; v < d_numVars && v < near.size(); ++v)
  {
    values[v] = nearestInteger(near[v]);
  }
  std::vector<Rational> exact(near.begin(), near.end());
  exact.resize(d_numVars + d_fresh);
  for (const Definition& d : d_freshDefinitions)
  {
    Rational sum;
    for (const auto& [v, a] : d.d_terms) sum += Rational(a) * exact[v];
    exact[d.d_var] = sum;
    values[d.d_var] = nearestInteger(sum);
  }
  for (size_t i = d_eliminated.size(); i-- > 0;)
  {
    const Definition& d = d_eliminated[i];
    Rational sum(d.d_constant);
    for (const auto& [v, a] : d.d_terms) sum += Rational(a) * values[v];
    values[d.d_var] = sum;
  }
  std::vector<Integer> out;
  for (uint32_t v = 0; v < d_numVars; ++v)
  {
    out.push_back(values[v].getNumerator());
  }
  return out;
}

}  // namespace quzo::internal::theory::arith::linear
