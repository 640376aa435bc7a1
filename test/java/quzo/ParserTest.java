package quzo;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/** SMT-LIB scripts through the natives of the parser library. */
public final class ParserTest
{
  private ParserTest() {}

  /** Runs every command of text on solver and returns what they print. */
  private static String run(Solver solver, String text)
  {
    InputParser parser = new InputParser(solver);
    parser.setStringInput(InputLanguage.SMT_LIB_2_6, text, "script");
    StringBuilder out = new StringBuilder();
    for (Command c = parser.nextCommand(); !c.isNull(); c = parser.nextCommand())
    {
      out.append(c.invoke(solver, parser.getSymbolManager()));
      if (c.getCommandName().equals("exit"))
      {
        break;
      }
    }
    return out.toString();
  }

  private static String run(String text)
  {
    try (TermManager tm = new TermManager())
    {
      return run(new Solver(tm), text);
    }
  }

  public static void testScriptsPrintTheirResponses()
  {
    String[][] table = {
      {"(set-logic QF_UF)(declare-fun p () Bool)(assert p)(check-sat)"
           + "(assert (not p))(check-sat)",
       "sat\nunsat\n"},
      {"(set-option :print-success true)(set-logic QF_UF)(declare-const p Bool)",
       "success\nsuccess\nsuccess\n"},
      {"(set-logic QF_UF)(declare-fun p () Bool)(check-sat)(get-value (p))",
       "sat\n(error \"cannot get value unless model generation is enabled "
           + "(try --produce-models)\")\n"},
      {"(echo \"a \"\"quoted\"\" word\")", "\"a \"\"quoted\"\" word\"\n"},
      {"(get-info :name)(get-info :no-such-flag)", "(:name \"quzo\")\nunsupported\n"},
      {"(set-option :produce-models true)(set-logic QF_UF)(declare-sort U 0)"
           + "(declare-fun a () U)(declare-fun b () U)(assert (= a b))(check-sat)"
           + "(get-value ((= a b)))",
       "sat\n(((= a b) true))\n"},
      // reset restores the options: print-success is off again after it.
      {"(set-option :print-success true)(set-logic QF_UF)(reset)(set-logic QF_UF)",
       "success\nsuccess\n"},
      {"(set-info :status SAT)(echo \"on\")",
       "(error \"invalid argument 'SAT' for 'value', expected 'sat', 'unsat' or 'unknown'\")\n"
           + "\"on\"\n"},
      {"", ""},
    };
    for (String[] row : table)
    {
      Check.equal(row[1], run(row[0]));
    }
  }

  /** Reset forgets the declared symbols and restores the options. */
  public static void testResetForgetsSymbolsAndOptions()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      Check.equal("", run(solver, "(set-option :produce-models true)(set-logic QF_UF)"
          + "(declare-fun p () Bool)(reset)"));
      Check.equal("false", solver.getOption("produce-models"));
      Check.raises(QUZOParserException.class, "Symbol 'p' not declared as a variable",
          () -> run(solver, "(set-logic QF_UF)(assert p)"));
    }
  }

  /** The expectations a regression file declares in its comments. */
  private static final Pattern COMMAND_LINE = Pattern.compile("^\\s*;\\s*COMMAND-LINE:(.*)$");
  private static final Pattern EXPECT = Pattern.compile("^\\s*;\\s*EXPECT: ?(.*)$");
  private static final Pattern STATUS =
      Pattern.compile("\\(set-info\\s+:status\\s+([a-z]+)\\s*\\)");

  /**
   * The regression files of the runner replayed through the natives: the
   * whole output equals the expected lines, or the answers the declared
   * statuses. The files of cli/, which test the runner's own command line
   * and its handling of parse errors, are left to it.
   */
  public static void testRegressionFilesGiveTheirExpectedOutput() throws IOException
  {
    Path root = Paths.get(System.getenv("QUZO_SOURCE_DIR"), "test", "regress");
    List<Path> files;
    try (Stream<Path> walk = Files.walk(root))
    {
      files = walk.filter(p -> p.toString().endsWith(".smt2"))
                  .filter(p -> !root.relativize(p).startsWith("cli"))
                  .sorted()
                  .collect(Collectors.toList());
    }
    int replayed = 0;
    for (Path file : files)
    {
      List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
      List<String> options = new ArrayList<>();
      StringBuilder expected = new StringBuilder();
      boolean haveExpect = false;
      List<String> statuses = new ArrayList<>();
      for (String line : lines)
      {
        Matcher m;
        if ((m = COMMAND_LINE.matcher(line)).matches())
        {
          for (String arg : m.group(1).trim().split("\\s+"))
          {
            options.add(arg);
          }
        }
        else if ((m = EXPECT.matcher(line)).matches())
        {
          expected.append(m.group(1)).append('\n');
          haveExpect = true;
        }
        else
        {
          m = STATUS.matcher(line);
          while (m.find())
          {
            statuses.add(m.group(1));
          }
        }
      }
      String out;
      try (TermManager tm = new TermManager())
      {
        Solver solver = new Solver(tm);
        // As the runner does: the input language first, so responses are
        // printed in it (an unknown answer reads "unknown").
        solver.setOption("lang", "smt2");
        for (String arg : options)
        {
          String[] kv = arg.replaceFirst("^--", "").split("=", 2);
          solver.setOption(kv[0], kv.length == 2 ? kv[1] : "true");
        }
        out = run(solver, String.join("\n", lines));
      }
      String what = root.relativize(file).toString();
      if (haveExpect)
      {
        if (!expected.toString().equals(out))
        {
          throw new AssertionError(what + ": expected\n" + expected + "but got\n" + out);
        }
      }
      else
      {
        List<String> answers = new ArrayList<>();
        for (String line : out.split("\n"))
        {
          Check.isTrue(!line.startsWith("(error"), what + ": " + line);
          if (line.equals("sat") || line.equals("unsat") || line.equals("unknown"))
          {
            answers.add(line);
          }
        }
        Check.equal(statuses.size(), answers.size());
        for (int i = 0; i < answers.size(); i++)
        {
          Check.isTrue(statuses.get(i).equals("unknown") || statuses.get(i).equals(answers.get(i)),
              what + ": answer " + i + " is " + answers.get(i));
        }
      }
      replayed++;
    }
    Check.isTrue(replayed > 10, replayed + " files replayed");
  }

  public static void testBadSyntaxRaisesQUZOParserException()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      InputParser parser = new InputParser(solver);
      parser.setStringInput(InputLanguage.SMT_LIB_2_6,
          "(set-logic QF_UF)\n(declare-fun p () Bool)\n(check-sat p)\n(check-sat)", "bad");
      Check.equal("", parser.nextCommand().invoke(solver, parser.getSymbolManager()));
      Check.equal("", parser.nextCommand().invoke(solver, parser.getSymbolManager()));
      // The message is the bare one: no "Parse Error", no position.
      QUZOParserException e = Check.raises(QUZOParserException.class, null,
          () -> parser.nextCommand());
      Check.isTrue(!e.getMessage().contains("Parse Error") && !e.getMessage().contains("bad:"),
          e.getMessage());
      Check.raises(QUZOParserException.class, "...", () -> {
        InputParser p = new InputParser(solver);
        p.setStringInput(InputLanguage.SMT_LIB_2_6, "(assert (and", "cut");
        p.nextCommand();
      });
    }
  }

  public static void testIncrementalInputKeepsDeclarations()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      SymbolManager sm = new SymbolManager(tm);
      InputParser parser = new InputParser(solver, sm);
      Check.raises(QUZOApiException.class, "Input to parser not initialized",
          () -> parser.appendIncrementalStringInput("(check-sat)"));
      parser.setStringInput(InputLanguage.SMT_LIB_2_6, "", "whole");
      Check.raises(QUZOApiException.class,
          "Must call setIncrementalStringInput prior to using appendIncrementalStringInput",
          () -> parser.appendIncrementalStringInput("(check-sat)"));
      parser.setIncrementalStringInput(InputLanguage.SMT_LIB_2_6, "pieces");
      String[] pieces = {"(set-logic QF_UF)", "(declare-fun p () Bool)", "(assert p)",
                         "(check-sat)", "(assert (not p))", "(check-sat)"};
      StringBuilder out = new StringBuilder();
      for (String piece : pieces)
      {
        parser.appendIncrementalStringInput(piece);
        Command c = parser.nextCommand();
        out.append(c.invoke(solver, sm));
      }
      Check.equal("sat\nunsat\n", out.toString());
      Check.isTrue(sm.isLogicSet(), "logic set");
      Check.equal("QF_UF", sm.getLogic());
      Term[] declared = sm.getDeclaredTerms();
      Check.equal(1, declared.length);
      Check.equal("p", declared[0].getSymbol());
      // A second parser over the same symbol manager knows p.
      InputParser next = new InputParser(solver, sm);
      next.setStringInput(InputLanguage.SMT_LIB_2_6, "(push 1)(assert p)", "next");
      Check.equal("", next.nextCommand().invoke(solver, sm));
      Check.equal("", next.nextCommand().invoke(solver, sm));
    }
  }

  public static void testParserObjectsAndTheirRefusals() throws IOException
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      InputParser own = new InputParser(solver);
      Check.isTrue(own.done(), "no input yet");
      Check.raises(QUZOApiException.class, "Input to parser not initialized",
          () -> own.nextCommand());
      Check.raises(QUZOApiException.class, "Input to parser not initialized",
          () -> own.nextTerm());
      Check.raises(QUZOApiException.class,
          "invalid call to 'getLogic', logic has not yet been set",
          () -> own.getSymbolManager().getLogic());
      long p = own.getPointer();
      Check.equal(InputParser.getSymbolManager(p), InputParser.getSymbolManager(p));
      Check.equal(solver.getPointer(), InputParser.getSolver(p));
      SymbolManager sm = new SymbolManager(tm);
      InputParser given = new InputParser(solver, sm);
      Check.equal(sm.getPointer(), InputParser.getSymbolManager(given.getPointer()));
      Check.equal(tm.getPointer(), Solver.getTermManager(solver.getPointer()));

      // Only SMT-LIB 2.6 and SyGuS 2.1 are languages of input.
      Check.raises(QUZOApiException.class,
          "invalid argument '2' for 'lang', expected SMT_LIB_2_6 or SYGUS_2_1",
          () -> InputParser.setStringInput(p, 2, "(check-sat)", "x"));
      Check.raises(QUZOApiException.class, "...",
          () -> InputParser.setStringInput(p, -1, "(check-sat)", "x"));

      // Terms, and the end of the input.
      own.setStringInput(InputLanguage.SMT_LIB_2_6, "(and true false) 42", "terms");
      Term t = own.nextTerm();
      Check.equal(Kind.AND, t.getKind());
      Check.equal("42", own.nextTerm().toString());
      Check.isTrue(own.nextTerm().isNull(), "a null term at the end");

      // The null command.
      Command end = own.nextCommand();
      Check.isTrue(end.isNull(), "a null command at the end");
      Check.raises(QUZOApiException.class, "Invoking a null command",
          () -> end.invoke(solver, own.getSymbolManager()));
      Check.raises(QUZOApiException.class, "getCommandName called on a null command",
          () -> end.getCommandName());

      // Named terms and declared sorts.
      Solver namer = new Solver(tm);
      InputParser named = new InputParser(namer, sm);
      named.setStringInput(InputLanguage.SMT_LIB_2_6,
          "(set-logic QF_UF)(declare-sort U 0)(declare-const a U)"
              + "(assert (! (= a a) :named aa))(assert (! true :named tt))",
          "named");
      Check.equal(0, sm.getNamedTerms().size());
      for (Command c = named.nextCommand(); !c.isNull(); c = named.nextCommand())
      {
        Check.equal("", c.invoke(namer, sm));
      }
      Map<Term, String> terms = sm.getNamedTerms();
      Check.equal(2, terms.size());
      Check.isTrue(terms.containsValue("aa") && terms.containsValue("tt"), terms.toString());
      Check.equal(1, sm.getDeclaredSorts().length);
      Check.equal("U", sm.getDeclaredSorts()[0].toString());

      // File input.
      Path file = Files.createTempFile("quzo", ".smt2");
      try
      {
        Files.writeString(file, "(set-logic QF_UF)(echo \"from a file\")");
        InputParser fromFile = new InputParser(new Solver(tm));
        fromFile.setFileInput(InputLanguage.SMT_LIB_2_6, file.toString());
        fromFile.nextCommand();
        Check.equal("\"from a file\"\n",
            fromFile.nextCommand().invoke(fromFile.getSolver(), fromFile.getSymbolManager()));
      }
      finally
      {
        Files.delete(file);
      }
      Check.raises(QUZOParserException.class, "Couldn't open file: /no/such/file.smt2",
          () -> new InputParser(solver).setFileInput(InputLanguage.SMT_LIB_2_6,
              "/no/such/file.smt2"));
    }
  }

  /** A parser whose solver or symbol manager is closed refuses to go on. */
  public static void testParserOfAClosedSolverIsRefused()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      SymbolManager sm = new SymbolManager(tm);
      InputParser given = new InputParser(solver, sm);
      InputParser own = new InputParser(new Solver(tm));
      sm.close();
      Check.raises(IllegalStateException.class,
          "the solver or the symbol manager of this InputParser has been closed",
          () -> given.setStringInput(InputLanguage.SMT_LIB_2_6, "(check-sat)", "x"));
      own.getSolver().close();
      Check.raises(IllegalStateException.class,
          "the solver or the symbol manager of this InputParser has been closed",
          () -> own.nextCommand());
      given.close();
      own.close();
    }
  }

  public static void testSygusInput()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      InputParser parser = new InputParser(solver);
      parser.setStringInput(InputLanguage.SYGUS_2_1,
          "(set-logic LIA)(declare-var x Int)", "sygus");
      Check.equal("", parser.nextCommand().invoke(solver, parser.getSymbolManager()));
      Check.equal("LIA", parser.getSymbolManager().getLogic());
      Check.equal("declare-var", parser.nextCommand().getCommandName());
      // declare-var is a SyGuS command: SMT-LIB input refuses it.
      InputParser smt = new InputParser(new Solver(tm));
      smt.setStringInput(InputLanguage.SMT_LIB_2_6, "(set-logic LIA)(declare-var x Int)", "smt");
      smt.nextCommand();
      Check.raises(QUZOParserException.class, "...", () -> smt.nextCommand());
    }
  }
}
