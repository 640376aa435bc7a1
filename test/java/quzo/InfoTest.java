package quzo;

import java.math.BigInteger;
import java.util.HashMap;
import java.util.Iterator;
import java.util.Map;

/** Option information and statistics. */
public final class InfoTest
{
  private InfoTest() {}

  public static void testOptionInfoOfEachKind()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setOption("produce-models", "true");
      // One option of each kind of value, found among all options.
      Map<String, OptionInfo> byKind = new HashMap<>();
      for (String name : solver.getOptionNames())
      {
        OptionInfo info = solver.getOptionInfo(name);
        OptionInfo.BaseInfo base = info.getBaseInfo();
        String kind = base.getClass().getSimpleName();
        if (base instanceof OptionInfo.ValueInfo && !(base instanceof OptionInfo.ModeInfo))
        {
          Object v = ((OptionInfo.ValueInfo<?>) base).getCurrentValue();
          kind += v instanceof Boolean ? ":bool" : ":string";
        }
        else if (base instanceof OptionInfo.NumberInfo)
        {
          Object v = ((OptionInfo.NumberInfo<?>) base).getCurrentValue();
          kind += v instanceof Double ? ":double" : ":integer";
        }
        byKind.putIfAbsent(kind, info);
      }
      for (String kind : new String[] {"VoidInfo", "ValueInfo:bool", "ValueInfo:string",
                                       "NumberInfo:integer", "NumberInfo:double", "ModeInfo"})
      {
        Check.isTrue(byKind.containsKey(kind), "an option of kind " + kind + " in " + byKind.keySet());
      }

      OptionInfo models = solver.getOptionInfo("produce-models");
      Check.equal("produce-models", models.getName());
      Check.isTrue(models.getSetByUser() && models.booleanValue(), "set by the user");
      @SuppressWarnings("unchecked")
      OptionInfo.ValueInfo<Boolean> value = (OptionInfo.ValueInfo<Boolean>) models.getBaseInfo();
      Check.equal(Boolean.FALSE, value.getDefaultValue());
      Check.equal(Boolean.TRUE, value.getCurrentValue());
      Check.isTrue(models.toString().startsWith("OptionInfo{ produce-models"), models.toString());
      Check.raises(QUZOApiRecoverableException.class, "produce-models is not a string option",
          () -> models.stringValue());
      Check.raises(QUZOApiRecoverableException.class, "Option is neither int64_t nor uint64_t",
          () -> models.intValue());

      OptionInfo integer = byKind.get("NumberInfo:integer");
      OptionInfo.NumberInfo<?> number = (OptionInfo.NumberInfo<?>) integer.getBaseInfo();
      Check.equal(number.getCurrentValue(), integer.intValue());
      OptionInfo real = byKind.get("NumberInfo:double");
      Check.raises(QUZOApiRecoverableException.class, "Option is neither int64_t nor uint64_t",
          () -> real.intValue());
      Check.equal(((OptionInfo.NumberInfo<?>) real.getBaseInfo()).getCurrentValue(),
          real.doubleValue());
      OptionInfo mode = byKind.get("ModeInfo");
      OptionInfo.ModeInfo modes = (OptionInfo.ModeInfo) mode.getBaseInfo();
      Check.isTrue(java.util.List.of(modes.getModes()).contains(modes.getCurrentValue()),
          "the current mode is one of the modes");
    }
  }

  /** An unsigned option at its largest value reads as a positive number. */
  public static void testLargestUnsignedValueStaysPositive()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      BigInteger max = BigInteger.ONE.shiftLeft(64).subtract(BigInteger.ONE);
      for (String name : solver.getOptionNames())
      {
        OptionInfo info = solver.getOptionInfo(name);
        if (!(info.getBaseInfo() instanceof OptionInfo.NumberInfo))
        {
          continue;
        }
        OptionInfo.NumberInfo<?> n = (OptionInfo.NumberInfo<?>) info.getBaseInfo();
        if (max.equals(n.getMaximum()))
        {
          solver.setOption(name, max.toString());
          OptionInfo after = solver.getOptionInfo(name);
          Check.equal(max, after.intValue());
          Check.equal(max, ((OptionInfo.NumberInfo<?>) after.getBaseInfo()).getCurrentValue());
          return;
        }
      }
      // No unsigned option reaches 2^64 - 1: then the option table has none.
    }
  }

  public static void testStatistics()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setLogic("QF_UF");
      Term p = tm.mkConst(tm.getBooleanSort(), "p");
      solver.assertFormula(p.orTerm(p.notTerm()));
      solver.checkSat();
      Statistics stats = solver.getStatistics();
      int all = 0;
      int histograms = 0;
      for (Map.Entry<String, Stat> e : stats)
      {
        all++;
        Stat s = e.getValue();
        Check.equal(s.toString(), stats.get(e.getKey()).toString());
        if (s.isHistogram())
        {
          histograms++;
          for (Map.Entry<String, Long> h : s.getHistogram().entrySet())
          {
            Check.isTrue(h.getValue() >= 0, "a count");
          }
        }
      }
      int shown = 0;
      for (Iterator<Map.Entry<String, Stat>> it = stats.iterator(false, false); it.hasNext();)
      {
        Map.Entry<String, Stat> e = it.next();
        Check.isTrue(!e.getValue().isInternal() && !e.getValue().isDefault(), e.getKey());
        shown++;
      }
      Check.isTrue(all > shown && shown > 0, all + " entries, " + shown + " shown");
      Check.isTrue(histograms > 0, "histograms");
      Check.isTrue(stats.toString().contains(" = "), "the text");
      Check.raises(QUZOApiRecoverableException.class, "no statistic with name...",
          () -> stats.get("no::such::statistic"));

      // The natives' iterator: each step consumes its handle; one step past
      // the end raises and frees the last one.
      long h = stats.getPointer();
      long it = Statistics.getIteratorOpts(h, false, false);
      int steps = 0;
      while (Statistics.hasNext(h, it))
      {
        Pair<String, Long> first = Statistics.getNext(h, it);
        Pair<String, Long> second = Statistics.getNext(h, it);
        Check.equal(first.first, second.first);
        Check.isTrue(!first.second.equals(second.second), "two Stat handles");
        Stat.deletePointer(first.second);
        Stat.deletePointer(second.second);
        it = Statistics.increment(h, it);
        steps++;
      }
      Check.equal(shown, steps);
      final long last = it;
      Check.raises(QUZOApiException.class, "Reached the end of Statistics::iterator",
          () -> Statistics.increment(h, last));
    }
  }
}
