// Reads HJSON on standard input and prints it as JSON, with the hjson
// package that ENiGMA½ reads its menus with.
const Hjson = require("hjson");
let text = "";
process.stdin.setEncoding("utf8");
process.stdin.on("data", (chunk) => { text += chunk; });
process.stdin.on("end", () => {
  try {
    process.stdout.write(JSON.stringify(Hjson.parse(text)));
  } catch (error) {
    process.stderr.write(String(error.message) + "\n");
    process.exit(1);
  }
});
