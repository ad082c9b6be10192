# The sweep of dose_count.toml in a table: for each course, how many colonies survived,
# how many bacteria they kept and the resistant share among them.
import pandas as pd

runs = pd.read_csv("dose_count.out/runs.csv")
runs["survived"] = runs["end"] != "extinct"
runs["resistant_share"] = runs["resistant"] / runs["alive"]
print(runs.groupby("doseCount").agg(
    runs=("run", "size"),
    survived=("survived", "mean"),
    alive=("alive", "median"),
    resistant_share=("resistant_share", "mean"),
).round(3))
