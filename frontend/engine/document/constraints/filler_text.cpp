/*
 * Supplies the built-in passage whose words fillText cycles through when a record brings no text
 * of its own, held as one string that is built on the first call and shared by the later ones.
 */
#include "document/constraints/filler_text.h"

namespace velmo {

// The function-local static is initialised once, even if several threads make the first call
// together. The literals are joined with nothing between them, so each seam needs its blank at the
// end of one line or the start of the next: without it "ut" and "labore" would become "utlabore"
// and count as one word. fillText splits at blanks alone, so a tab or line break added here would
// stay inside a word, while a doubled blank would only give an empty piece that it drops.
const std::string& fillerText() {
  // 488 words separated by single blanks.
  static const std::string text =
      "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Sed do eiusmod tempor incididunt ut "
      "labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco "
      "laboris nisi ut aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in "
      "voluptate velit esse cillum dolore eu fugiat nulla pariatur. Excepteur sint occaecat cupidatat "
      "non proident, sunt in culpa qui officia deserunt mollit anim id est laborum. Sed ut perspiciatis"
      " unde omnis iste natus error sit voluptatem accusantium doloremque laudantium, totam rem "
      "aperiam, eaque ipsa quae ab illo inventore veritatis et quasi architecto beatae vitae dicta sunt"
      " explicabo. Nemo enim ipsam voluptatem quia voluptas sit aspernatur aut odit aut fugit, sed quia"
      " consequuntur magni dolores eos qui ratione voluptatem sequi nesciunt. Neque porro quisquam est,"
      " qui dolorem ipsum quia dolor sit amet, consectetur, adipisci velit, sed quia non numquam eius "
      "modi tempora incidunt ut labore et dolore magnam aliquam quaerat voluptatem. Ut enim ad minima "
      "veniam, quis nostrum exercitationem ullam corporis suscipit laboriosam, nisi ut aliquid ex ea "
      "commodi consequatur. Quis autem vel eum iure reprehenderit qui in ea voluptate velit esse quam "
      "nihil molestiae consequatur, vel illum qui dolorem eum fugiat quo voluptas nulla pariatur. At "
      "vero eos et accusamus et iusto odio dignissimos ducimus qui blanditiis praesentium voluptatum "
      "deleniti atque corrupti quos dolores et quas molestias excepturi sint occaecati cupiditate non "
      "provident, similique sunt in culpa qui officia deserunt mollitia animi, id est laborum et "
      "dolorum fuga. Et harum quidem rerum facilis est et expedita distinctio. Nam libero tempore, cum "
      "soluta nobis est eligendi optio cumque nihil impedit quo minus id quod maxime placeat facere "
      "possimus, omnis voluptas assumenda est, omnis dolor repellendus. Temporibus autem quibusdam et "
      "aut officiis debitis aut rerum necessitatibus saepe eveniet ut et voluptates repudiandae sint et"
      " molestiae non recusandae. Itaque earum rerum hic tenetur a sapiente delectus, ut aut reiciendis"
      " voluptatibus maiores alias consequatur aut perferendis doloribus asperiores repellat. Curabitur"
      " pretium tincidunt lacus. Nulla gravida orci a odio. Nullam varius, turpis et commodo pharetra, "
      "est eros bibendum elit, nec luctus magna felis sollicitudin mauris. Integer in mauris eu nibh "
      "euismod gravida. Duis ac tellus et risus vulputate vehicula. Donec lobortis risus a elit. Etiam "
      "tempor. Ut ullamcorper, ligula eu tempor congue, eros est euismod turpis, id tincidunt sapien "
      "risus a quam. Maecenas fermentum consequat mi. Donec fermentum. Pellentesque malesuada nulla a "
      "mi. Duis sapien sem, aliquet nec, commodo eget, consequat quis, neque. Aliquam faucibus, elit ut"
      " dictum aliquet, felis nisl adipiscing sapien, sed malesuada diam lacus eget erat. Cras mollis "
      "scelerisque nunc. Nullam arcu. Aliquam consequat. Curabitur augue lorem, dapibus quis, laoreet "
      "et, pretium ac, nisi. Aenean magna nisl, mollis quis, molestie eu, feugiat in, orci. In hac "
      "habitasse platea dictumst. Fusce convallis metus id felis luctus adipiscing. Pellentesque "
      "egestas, neque sit amet convallis pulvinar, justo nulla eleifend augue, leo non est. Etiam "
      "feugiat lorem nonummy metus. Vestibulum dapibus nunc ac augue. Curabitur vestibulum aliquam leo,"
      " sollicitudin tempus consectetuer.";
  // The reference stays valid until the program exits, so fillText can bind its source to it
  // without copying the passage. Being const, it keeps one caller from changing the words for the
  // next. A box that needs more words than there are starts over: index 488 taken modulo 488 is 0,
  // which is "Lorem" again.
  return text;
}

}  // namespace velmo
