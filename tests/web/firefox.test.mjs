// The shared scenarios and the method's page in Debian's Firefox ESR,
// headless, over WebDriver BiDi (engine-tests.mjs).
import { lessonIn, scenariosIn } from "./engine-tests.mjs";
import { launchFirefox } from "./engines.mjs";

scenariosIn("firefox", launchFirefox);
lessonIn("firefox", launchFirefox);
