package quzo;

import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import java.util.Collections;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

/**
 * Checks that every native method of the classes in quzo.jar has its
 * exported function in the library, under the name the virtual machine
 * looks for: the long name (with the argument signature) for a native that
 * shares its name with another native of its class, else the short one. The
 * library's exported names arrive on standard input, one a line; every
 * exported native must also belong to a Java method.
 *
 *   ExportedNatives <quzo.jar>  &lt; names
 */
public final class ExportedNatives
{
  private ExportedNatives() {}

  private static String mangle(String s)
  {
    StringBuilder b = new StringBuilder();
    for (char c : s.toCharArray())
    {
      switch (c)
      {
        case '.':
        case '/': b.append('_'); break;
        case '_': b.append("_1"); break;
        case ';': b.append("_2"); break;
        case '[': b.append("_3"); break;
        case '$': b.append("_00024"); break;
        default: b.append(c);
      }
    }
    return b.toString();
  }

  private static String descriptor(Class<?> c)
  {
    if (c == long.class) return "J";
    if (c == int.class) return "I";
    if (c == boolean.class) return "Z";
    if (c == double.class) return "D";
    if (c.isArray()) return "[" + descriptor(c.getComponentType());
    return "L" + c.getName().replace('.', '/') + ";";
  }

  public static void main(String[] args) throws IOException, ClassNotFoundException
  {
    Set<String> exported = new HashSet<>(
        Arrays.asList(new String(System.in.readAllBytes()).trim().split("\\s+")));
    Set<String> used = new HashSet<>();
    int natives = 0;
    int missing = 0;
    try (JarFile jar = new JarFile(args[0]))
    {
      for (JarEntry e : Collections.list(jar.entries()))
      {
        if (!e.getName().endsWith(".class"))
        {
          continue;
        }
        Class<?> c = Class.forName(e.getName().replace('/', '.').replace(".class", ""),
            false, ExportedNatives.class.getClassLoader());
        Map<String, Integer> byName = new HashMap<>();
        for (Method m : c.getDeclaredMethods())
        {
          if (Modifier.isNative(m.getModifiers()))
          {
            byName.merge(m.getName(), 1, Integer::sum);
          }
        }
        for (Method m : c.getDeclaredMethods())
        {
          if (!Modifier.isNative(m.getModifiers()))
          {
            continue;
          }
          natives++;
          String shortName = "Java_" + mangle(c.getName()) + "_" + mangle(m.getName());
          StringBuilder signature = new StringBuilder();
          for (Class<?> p : m.getParameterTypes())
          {
            signature.append(descriptor(p));
          }
          String longName = shortName + "__" + mangle(signature.toString());
          String name = byName.get(m.getName()) > 1 || exported.contains(longName)
              ? longName : shortName;
          if (!exported.contains(name) || (byName.get(m.getName()) > 1 && exported.contains(shortName)))
          {
            missing++;
            System.out.println("not exported as the virtual machine looks for it: " + name);
          }
          used.add(name);
        }
      }
    }
    int unused = 0;
    for (String name : exported)
    {
      if (name.startsWith("Java_quzo_") && !used.contains(name))
      {
        unused++;
        System.out.println("exported for no Java method: " + name);
      }
    }
    System.out.println(natives + " natives, " + missing + " missing, " + unused + " unused");
    System.exit(missing == 0 && unused == 0 && natives > 0 ? 0 : 1);
  }
}
