// In a folder of no layer.
