// What the pet collection's keeper announces to the screens that show the collection.
#pragma once

// A pet left the collection (sold, or merged by evolution). Sent after the side it was equipped
// on has been cleared in the saved choices, and before its record is taken out of the list.
struct PetLeftCollection {};

// The collection document was written; whatever lists the pets reads it again.
struct CollectionSaved {};
