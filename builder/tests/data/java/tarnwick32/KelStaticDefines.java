// A stand-in: the value holders through which generated views pass
// property values.
package tarnwick32;

import java.awt.Color;

public final class KelStaticDefines
{
  public static class ShortHolder { public short fValue; }
  public static class IntHolder { public int fValue; }
  public static class LongHolder { public long fValue; }
  public static class FloatHolder { public float fValue; }
  public static class DoubleHolder { public double fValue; }
  public static class StringHolder { public String fValue; }
  public static class EnumHolder { public String fName; public int fValue; }
  public static class ColorHolder { public Color fValue; }
  public static class BooleanHolder { public final boolean fValue; BooleanHolder(boolean v) { fValue = v; } }
  public static class NoTypeHolder { }
  public static class ArrayHolder { public KelArray fValue = new KelArray(); }
  public static class StyleDataHolder { public KelStyle fValue; }

  public static final ShortHolder kelCharHolder = new ShortHolder();
  public static final ShortHolder kelUCharHolder = new ShortHolder();
  public static final ShortHolder kelShortHolder = new ShortHolder();
  public static final IntHolder kelUShortHolder = new IntHolder();
  public static final IntHolder kelIntHolder = new IntHolder();
  public static final LongHolder kelUIntHolder = new LongHolder();
  public static final LongHolder kelLongHolder = new LongHolder();
  public static final LongHolder kelULongHolder = new LongHolder();
  public static final FloatHolder kelFloatHolder = new FloatHolder();
  public static final DoubleHolder kelDoubleHolder = new DoubleHolder();
  public static final StringHolder kelStringHolder = new StringHolder();
  public static final EnumHolder kelEnumHolder = new EnumHolder();
  public static final ColorHolder kelColorHolder = new ColorHolder();
  public static final BooleanHolder kelBooleanTrueHolder = new BooleanHolder(true);
  public static final BooleanHolder kelBooleanFalseHolder = new BooleanHolder(false);
  public static final NoTypeHolder kelNoTypeHolder = new NoTypeHolder();
  public static final ArrayHolder kelArrayHolder = new ArrayHolder();
  public static final StyleDataHolder kelStyleDataHolder = new StyleDataHolder();

  private KelStaticDefines() { }
}
