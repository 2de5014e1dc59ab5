// The core module: cleanup model, path safety, scanning, cleaning, insights, history.
namespace CleanerCore {}
