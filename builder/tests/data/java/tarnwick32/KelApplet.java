// A stand-in: the applet that shows generated views.
package tarnwick32;

import java.applet.Applet;

public class KelApplet extends Applet
{
}
