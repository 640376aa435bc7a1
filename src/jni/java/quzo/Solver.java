package quzo;

import java.util.HashMap;
import java.util.Map;

/**
 * A solver on the terms of one term manager: it takes a logic, options and
 * assertions and answers checks, values, models, cores, proofs and the
 * other queries. Its term manager frees it on close() at the latest.
 */
public final class Solver extends AbstractPointer
{
  private final TermManager tm;

  public Solver(TermManager tm)
  {
    super(tm, newSolver(tm.getPointer()));
    this.tm = tm;
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  private Term term(long p)
  {
    return new Term(tm, p);
  }

  private Term[] terms(long[] ps)
  {
    return tm.terms(ps);
  }

  /* ---- Access ---- */

  public TermManager getTermManager()
  {
    return tm;
  }

  public String getVersion()
  {
    return getVersion(getPointer());
  }

  /** A snapshot of the solver's statistics. */
  public Statistics getStatistics()
  {
    return new Statistics(tm, getStatistics(getPointer()));
  }

  public DriverOptions getDriverOptions()
  {
    return new DriverOptions(tm, getDriverOptions(getPointer()));
  }

  /**
   * Registers a plug-in; the solver calls it during its checks, on the
   * thread that runs them.
   */
  public void addPlugin(Plugin plugin)
  {
    addPlugin(getPointer(), tm.getPointer(), new CallbackBridge(tm, plugin, null));
  }

  /* ---- Options, information, logic ---- */

  public void setOption(String option, String value)
  {
    setOption(getPointer(), option, value);
  }

  public String getOption(String option)
  {
    return getOption(getPointer(), option);
  }

  /** Every option name and alias, in ascending order. */
  public String[] getOptionNames()
  {
    return getOptionNames(getPointer());
  }

  public OptionInfo getOptionInfo(String option)
  {
    return new OptionInfo(tm, getOptionInfo(getPointer(), option));
  }

  /** An SMT-LIB set-info attribute. */
  public void setInfo(String keyword, String value)
  {
    setInfo(getPointer(), keyword, value);
  }

  /** An SMT-LIB get-info answer. */
  public String getInfo(String flag)
  {
    return getInfo(getPointer(), flag);
  }

  /** Sets the logic, once, before the first check. */
  public void setLogic(String logic)
  {
    setLogic(getPointer(), logic);
  }

  public boolean isLogicSet()
  {
    return isLogicSet(getPointer());
  }

  public String getLogic()
  {
    return getLogic(getPointer());
  }

  /* ---- Declarations and definitions ---- */

  /** A new uninterpreted sort (or sort constructor of arity > 0). */
  public Sort declareSort(String symbol, int arity, boolean fresh)
  {
    return new Sort(tm, declareSort(getPointer(), symbol, arity, fresh));
  }

  public Sort declareSort(String symbol, int arity)
  {
    return new Sort(tm, declareSort(getPointer(), symbol, arity));
  }

  /** A new function symbol (a constant for an empty domain). */
  public Term declareFun(String symbol, Sort[] domain, Sort codomain, boolean fresh)
  {
    return term(declareFun(getPointer(), symbol, pointers(domain), codomain.getPointer(), fresh));
  }

  public Term declareFun(String symbol, Sort[] domain, Sort codomain)
  {
    return term(declareFun(getPointer(), symbol, pointers(domain), codomain.getPointer()));
  }

  public Sort declareDatatype(String symbol, DatatypeConstructorDecl... ctors)
  {
    return new Sort(tm, declareDatatype(getPointer(), symbol, pointers(ctors)));
  }

  public Term declarePool(String symbol, Sort sort, Term[] initValue)
  {
    return term(declarePool(getPointer(), symbol, sort.getPointer(), pointers(initValue)));
  }

  /**
   * A function symbol whose values the oracle gives (needs the option
   * "oracles").
   */
  public Term declareOracleFun(String symbol, Sort[] domain, Sort codomain, Oracle oracle)
  {
    return term(declareOracleFun(getPointer(), symbol, pointers(domain),
        codomain.getPointer(), new CallbackBridge(tm, null, oracle)));
  }

  public void declareSepHeap(Sort locSort, Sort dataSort)
  {
    declareSepHeap(getPointer(), locSort.getPointer(), dataSort.getPointer());
  }

  public Term defineFun(String symbol, Term[] boundVars, Sort sort, Term body, boolean global)
  {
    return term(defineFun(getPointer(), symbol, pointers(boundVars), sort.getPointer(),
        body.getPointer(), global));
  }

  public Term defineFun(String symbol, Term[] boundVars, Sort sort, Term body)
  {
    return defineFun(symbol, boundVars, sort, body, false);
  }

  public Term defineFunRec(String symbol, Term[] boundVars, Sort sort, Term body, boolean global)
  {
    return term(defineFunRec(getPointer(), symbol, pointers(boundVars), sort.getPointer(),
        body.getPointer(), global));
  }

  public Term defineFunRec(String symbol, Term[] boundVars, Sort sort, Term body)
  {
    return defineFunRec(symbol, boundVars, sort, body, false);
  }

  public Term defineFunRec(Term fun, Term[] boundVars, Term body, boolean global)
  {
    return term(defineFunRec(getPointer(), fun.getPointer(), pointers(boundVars),
        body.getPointer(), global));
  }

  public Term defineFunRec(Term fun, Term[] boundVars, Term body)
  {
    return defineFunRec(fun, boundVars, body, false);
  }

  public void defineFunsRec(Term[] funs, Term[][] boundVars, Term[] bodies, boolean global)
  {
    long[][] vars = new long[boundVars.length][];
    for (int i = 0; i < boundVars.length; i++)
    {
      vars[i] = pointers(boundVars[i]);
    }
    defineFunsRec(getPointer(), pointers(funs), vars, pointers(bodies), global);
  }

  public void defineFunsRec(Term[] funs, Term[][] boundVars, Term[] bodies)
  {
    defineFunsRec(funs, boundVars, bodies, false);
  }

  /* ---- Assertions and checks ---- */

  public void assertFormula(Term term)
  {
    assertFormula(getPointer(), term.getPointer());
  }

  public Result checkSat()
  {
    return new Result(tm, checkSat(getPointer()));
  }

  public Result checkSatAssuming(Term assumption)
  {
    return new Result(tm, checkSatAssuming(getPointer(), assumption.getPointer()));
  }

  public Result checkSatAssuming(Term... assumptions)
  {
    return new Result(tm, checkSatAssuming(getPointer(), pointers(assumptions)));
  }

  private static int checkLevels(int nscopes)
  {
    if (nscopes < 0)
    {
      throw new IllegalArgumentException("a negative number of levels: " + nscopes);
    }
    return nscopes;
  }

  public void push(int nscopes)
  {
    push(getPointer(), checkLevels(nscopes));
  }

  public void push()
  {
    push(1);
  }

  public void pop(int nscopes)
  {
    pop(getPointer(), checkLevels(nscopes));
  }

  public void pop()
  {
    pop(1);
  }

  public void resetAssertions()
  {
    resetAssertions(getPointer());
  }

  public Term simplify(Term term, boolean applySubs)
  {
    return term(simplify(getPointer(), term.getPointer(), applySubs));
  }

  public Term simplify(Term term)
  {
    return term(simplify(getPointer(), term.getPointer()));
  }

  public Term[] getAssertions()
  {
    return terms(getAssertions(getPointer()));
  }

  /* ---- Models and values ---- */

  public Term getValue(Term term)
  {
    return term(getValue(getPointer(), term.getPointer()));
  }

  public Term[] getValue(Term[] terms)
  {
    return terms(getValue(getPointer(), pointers(terms)));
  }

  public String getModel(Sort[] sorts, Term[] consts)
  {
    return getModel(getPointer(), pointers(sorts), pointers(consts));
  }

  public Term[] getModelDomainElements(Sort sort)
  {
    return terms(getModelDomainElements(getPointer(), sort.getPointer()));
  }

  public boolean isModelCoreSymbol(Term v)
  {
    return isModelCoreSymbol(getPointer(), v.getPointer());
  }

  public void blockModel(BlockModelsMode mode)
  {
    blockModel(getPointer(), mode.getValue());
  }

  public void blockModelValues(Term[] terms)
  {
    blockModelValues(getPointer(), pointers(terms));
  }

  public Term getValueSepHeap()
  {
    return term(getValueSepHeap(getPointer()));
  }

  public Term getValueSepNil()
  {
    return term(getValueSepNil(getPointer()));
  }

  public String getInstantiations()
  {
    return getInstantiations(getPointer());
  }

  /* ---- Cores, proofs and diagnostics ---- */

  public Term[] getUnsatAssumptions()
  {
    return terms(getUnsatAssumptions(getPointer()));
  }

  public Term[] getUnsatCore()
  {
    return terms(getUnsatCore(getPointer()));
  }

  public Term[] getUnsatCoreLemmas()
  {
    return terms(getUnsatCoreLemmas(getPointer()));
  }

  private Pair<Result, Term[]> timeoutCore(Pair<Long, long[]> core)
  {
    return new Pair<>(new Result(tm, core.first), terms(core.second));
  }

  public Pair<Result, Term[]> getTimeoutCore()
  {
    return timeoutCore(getTimeoutCore(getPointer()));
  }

  public Pair<Result, Term[]> getTimeoutCoreAssuming(Term... assumptions)
  {
    return timeoutCore(getTimeoutCoreAssuming(getPointer(), pointers(assumptions)));
  }

  public Map<Term, Term> getDifficulty()
  {
    Map<Long, Long> handles = getDifficulty(getPointer());
    Map<Term, Term> result = new HashMap<>();
    for (Map.Entry<Long, Long> e : handles.entrySet())
    {
      result.put(term(e.getKey()), term(e.getValue()));
    }
    return result;
  }

  public Term[] getLearnedLiterals(LearnedLitType type)
  {
    return terms(getLearnedLiterals(getPointer(), type.getValue()));
  }

  public Term[] getLearnedLiterals()
  {
    return terms(getLearnedLiterals(getPointer()));
  }

  public Proof[] getProof(ProofComponent component)
  {
    return Proof.proofs(tm, getProof(getPointer(), component.getValue()));
  }

  public Proof[] getProof()
  {
    return Proof.proofs(tm, getProof(getPointer()));
  }

  public String proofToString(Proof proof)
  {
    return proofToString(getPointer(), proof.getPointer());
  }

  public String proofToString(Proof proof, ProofFormat format)
  {
    return proofToString(getPointer(), proof.getPointer(), format.getValue());
  }

  /** The proof with the assertions named by assertionNames. */
  public String proofToString(Proof proof, ProofFormat format, Map<Term, String> assertionNames)
  {
    return proofToString(getPointer(), proof.getPointer(), format.getValue(), assertionNames);
  }

  /* ---- Reasoning services ---- */

  public Term getQuantifierElimination(Term q)
  {
    return term(getQuantifierElimination(getPointer(), q.getPointer()));
  }

  public Term getQuantifierEliminationDisjunct(Term q)
  {
    return term(getQuantifierEliminationDisjunct(getPointer(), q.getPointer()));
  }

  public Term getInterpolant(Term conj)
  {
    return term(getInterpolant(getPointer(), conj.getPointer()));
  }

  public Term getInterpolant(Term conj, Grammar grammar)
  {
    return term(getInterpolant(getPointer(), conj.getPointer(), grammar.getPointer()));
  }

  public Term getInterpolantNext()
  {
    return term(getInterpolantNext(getPointer()));
  }

  public Term getAbduct(Term conj)
  {
    return term(getAbduct(getPointer(), conj.getPointer()));
  }

  public Term getAbduct(Term conj, Grammar grammar)
  {
    return term(getAbduct(getPointer(), conj.getPointer(), grammar.getPointer()));
  }

  public Term getAbductNext()
  {
    return term(getAbductNext(getPointer()));
  }

  /* ---- Synthesis ---- */

  public Term declareSygusVar(String symbol, Sort sort)
  {
    return term(declareSygusVar(getPointer(), symbol, sort.getPointer()));
  }

  public Grammar mkGrammar(Term[] boundVars, Term[] ntSymbols)
  {
    return new Grammar(tm, mkGrammar(getPointer(), pointers(boundVars), pointers(ntSymbols)));
  }

  public Term synthFun(String symbol, Term[] boundVars, Sort sort)
  {
    return term(synthFun(getPointer(), symbol, pointers(boundVars), sort.getPointer()));
  }

  public Term synthFun(String symbol, Term[] boundVars, Sort sort, Grammar grammar)
  {
    return term(synthFun(getPointer(), symbol, pointers(boundVars), sort.getPointer(),
        grammar.getPointer()));
  }

  public void addSygusConstraint(Term term)
  {
    addSygusConstraint(getPointer(), term.getPointer());
  }

  public void addSygusAssume(Term term)
  {
    addSygusAssume(getPointer(), term.getPointer());
  }

  public void addSygusInvConstraint(Term inv, Term pre, Term trans, Term post)
  {
    addSygusInvConstraint(getPointer(), inv.getPointer(), pre.getPointer(),
        trans.getPointer(), post.getPointer());
  }

  public Term[] getSygusConstraints()
  {
    return terms(getSygusConstraints(getPointer()));
  }

  public Term[] getSygusAssumptions()
  {
    return terms(getSygusAssumptions(getPointer()));
  }

  public SynthResult checkSynth()
  {
    return new SynthResult(tm, checkSynth(getPointer()));
  }

  public SynthResult checkSynthNext()
  {
    return new SynthResult(tm, checkSynthNext(getPointer()));
  }

  public Term getSynthSolution(Term term)
  {
    return term(getSynthSolution(getPointer(), term.getPointer()));
  }

  public Term[] getSynthSolutions(Term[] terms)
  {
    return terms(getSynthSolutions(getPointer(), pointers(terms)));
  }

  public Term findSynth(FindSynthTarget target)
  {
    return term(findSynth(getPointer(), target.getValue()));
  }

  public Term findSynth(FindSynthTarget target, Grammar grammar)
  {
    return term(findSynth(getPointer(), target.getValue(), grammar.getPointer()));
  }

  public Term findSynthNext()
  {
    return term(findSynthNext(getPointer()));
  }

  /* ---- Natives ---- */

  static native long newSolver(long termManager);
  static native void deletePointer(long pointer);
  static native long getTermManager(long pointer);
  static native String getVersion(long pointer);
  static native long getStatistics(long pointer);
  static native long getDriverOptions(long pointer);
  static native void addPlugin(long pointer, long termManager, Object plugin);
  static native void setOption(long pointer, String option, String value);
  static native String getOption(long pointer, String option);
  static native String[] getOptionNames(long pointer);
  static native long getOptionInfo(long pointer, String option);
  static native void setInfo(long pointer, String keyword, String value);
  static native String getInfo(long pointer, String flag);
  static native void setLogic(long pointer, String logic);
  static native boolean isLogicSet(long pointer);
  static native String getLogic(long pointer);
  static native long declareSort(long pointer, String symbol, int arity);
  static native long declareSort(long pointer, String symbol, int arity, boolean fresh);
  static native long declareFun(long pointer, String symbol, long[] domain, long codomain);
  static native long declareFun(long pointer, String symbol, long[] domain, long codomain, boolean fresh);
  static native long declareDatatype(long pointer, String symbol, long[] ctors);
  static native long declarePool(long pointer, String symbol, long sort, long[] initValue);
  static native long declareOracleFun(long pointer, String symbol, long[] domain, long codomain, Object oracle);
  static native void declareSepHeap(long pointer, long locSort, long dataSort);
  static native long defineFun(long pointer, String symbol, long[] boundVars, long sort, long body, boolean global);
  static native long defineFunRec(long pointer, String symbol, long[] boundVars, long sort, long body, boolean global);
  static native long defineFunRec(long pointer, long fun, long[] boundVars, long body, boolean global);
  static native void defineFunsRec(long pointer, long[] funs, long[][] boundVars, long[] bodies, boolean global);
  static native void assertFormula(long pointer, long term);
  static native long checkSat(long pointer);
  static native long checkSatAssuming(long pointer, long assumption);
  static native long checkSatAssuming(long pointer, long[] assumptions);
  static native void push(long pointer, int nscopes);
  static native void pop(long pointer, int nscopes);
  static native void resetAssertions(long pointer);
  static native long simplify(long pointer, long term);
  static native long simplify(long pointer, long term, boolean applySubs);
  static native long getValue(long pointer, long term);
  static native long[] getValue(long pointer, long[] terms);
  static native String getModel(long pointer, long[] sorts, long[] consts);
  static native long[] getModelDomainElements(long pointer, long sort);
  static native boolean isModelCoreSymbol(long pointer, long v);
  static native void blockModel(long pointer, int mode);
  static native void blockModelValues(long pointer, long[] terms);
  static native long getValueSepHeap(long pointer);
  static native long getValueSepNil(long pointer);
  static native long[] getAssertions(long pointer);
  static native long[] getUnsatAssumptions(long pointer);
  static native long[] getUnsatCore(long pointer);
  static native long[] getUnsatCoreLemmas(long pointer);
  static native Pair<Long, long[]> getTimeoutCore(long pointer);
  static native Pair<Long, long[]> getTimeoutCoreAssuming(long pointer, long[] assumptions);
  static native Map<Long, Long> getDifficulty(long pointer);
  static native long[] getLearnedLiterals(long pointer);
  static native long[] getLearnedLiterals(long pointer, int type);
  static native long[] getProof(long pointer);
  static native long[] getProof(long pointer, int component);
  static native String proofToString(long pointer, long proof);
  static native String proofToString(long pointer, long proof, int format);
  static native String proofToString(long pointer, long proof, int format, Map<Term, String> assertionNames);
  static native String getInstantiations(long pointer);
  static native long getQuantifierElimination(long pointer, long q);
  static native long getQuantifierEliminationDisjunct(long pointer, long q);
  static native long getInterpolant(long pointer, long conj);
  static native long getInterpolant(long pointer, long conj, long grammar);
  static native long getInterpolantNext(long pointer);
  static native long getAbduct(long pointer, long conj);
  static native long getAbduct(long pointer, long conj, long grammar);
  static native long getAbductNext(long pointer);
  static native long declareSygusVar(long pointer, String symbol, long sort);
  static native long mkGrammar(long pointer, long[] boundVars, long[] ntSymbols);
  static native long synthFun(long pointer, String symbol, long[] boundVars, long sort);
  static native long synthFun(long pointer, String symbol, long[] boundVars, long sort, long grammar);
  static native void addSygusConstraint(long pointer, long term);
  static native void addSygusAssume(long pointer, long term);
  static native void addSygusInvConstraint(long pointer, long inv, long pre, long trans, long post);
  static native long[] getSygusConstraints(long pointer);
  static native long[] getSygusAssumptions(long pointer);
  static native long checkSynth(long pointer);
  static native long checkSynthNext(long pointer);
  static native long getSynthSolution(long pointer, long term);
  static native long[] getSynthSolutions(long pointer, long[] terms);
  static native long findSynth(long pointer, int target);
  static native long findSynth(long pointer, int target, long grammar);
  static native long findSynthNext(long pointer);
}
