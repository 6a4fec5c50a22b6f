// The developer's own row drawer, which a generated list names.
package shop.draw;

public class OrderRow
{
}
