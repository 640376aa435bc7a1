package quzo;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import java.util.Comparator;

/**
 * Runs the static no-argument methods whose names begin with "test" of the
 * classes named on the command line, in name order, and ends with
 * "N passed, M failed"; the exit status is 1 when a test failed.
 */
public final class TestRunner
{
  private TestRunner() {}

  public static void main(String[] args) throws ClassNotFoundException
  {
    int passed = 0;
    int failed = 0;
    for (String name : args)
    {
      Method[] methods = Class.forName(name).getDeclaredMethods();
      Arrays.sort(methods, Comparator.comparing(Method::getName));
      for (Method m : methods)
      {
        if (!m.getName().startsWith("test") || !Modifier.isStatic(m.getModifiers())
            || m.getParameterCount() != 0)
        {
          continue;
        }
        String test = name + "." + m.getName();
        try
        {
          m.invoke(null);
          passed++;
          System.out.println("PASS " + test);
        }
        catch (InvocationTargetException e)
        {
          failed++;
          System.out.println("FAIL " + test);
          e.getCause().printStackTrace(System.out);
        }
        catch (IllegalAccessException e)
        {
          failed++;
          System.out.println("FAIL " + test + ": " + e);
        }
      }
    }
    System.out.println(passed + " passed, " + failed + " failed");
    System.exit(failed == 0 && passed > 0 ? 0 : 1);
  }
}
