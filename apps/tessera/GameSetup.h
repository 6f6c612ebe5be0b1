// What the executable does before any runtime exists: register the types the content can name.
#pragma once

namespace App {

void RegisterGameTypes();

}  // namespace App
