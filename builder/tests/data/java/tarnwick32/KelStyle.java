// A stand-in: the attributes a view draws with.
package tarnwick32;

import java.awt.Color;
import java.awt.Font;

public class KelStyle
{
  public int fTitleJustify;
  public short fLineThickness;
  public short fLineHeight;
  public short fTextHeight;
  public short fFillHeight;
  public short fMarginWidth;
  public short fMarginHeight;
  public Color fLineColor;
  public Color fLineShadowColor;
  public Color fLineHilightColor;
  public Color fTextColor;
  public Color fTextShadowColor;
  public Color fTextHilightColor;
  public Color fFillColor;
  public Color fControlFillColor;
  public Color fFillShadowColor;
  public Color fFillHilightColor;
  public Font fFont;
}
